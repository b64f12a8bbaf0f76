import { bench } from 'vitest';
import { acceptedUpdate } from './mirrorTrust';
import { externalChange, initialHookState, localChange } from './hookState';
import { defaultSettings } from './settings/defaultSettings';
import { mergeOverDefaults, type Tree } from './settings/mergeOverDefaults';
import { setPath } from './settings/settingsPath';
import { createStoragePage } from './storagePage';
import { MemoryBus } from './testing/memoryBus';

// One settings change in "main" reaching nine market windows: path update, broadcast over the
// bus (JSON copy per delivery), trust check, newest-wins adoption and the merge each window reads.
const bus = new MemoryBus();
const labels = ['main', ...Array.from({ length: 9 }, (_, i) => `1_${i}:::marketView`)];
const states = new Map(labels.map((label) => [label, initialHookState<unknown>(null, 'settings', () => structuredClone(defaultSettings))]));
for (const label of labels.slice(1)) {
  void bus.window(label).listen('local-storage-update', (payload, source) => {
    const update = acceptedUpdate(payload, source, label, true);
    if (!update) return;
    const next = externalChange(states.get(label)!, update);
    states.set(label, next);
    mergeOverDefaults(defaultSettings as unknown as Tree, next.value);
  });
}
const main = createStoragePage(bus.window('main'));
let flip = false;

bench('one settings change reaches 10 windows', async () => {
  flip = !flip;
  const before = states.get('main')!;
  const tree = setPath(mergeOverDefaults(defaultSettings as unknown as Tree, before.value), 'global.hideBalance', flip);
  const after = localChange(before, tree, Date.now());
  states.set('main', after);
  await main.broadcastMirrorUpdate('settings', { key: 'settings', value: tree, sourceWindow: 'main', updatedAt: after.updatedAt });
  await bus.settle();
});
