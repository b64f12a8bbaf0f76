import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../app/testing';
import { createStoragePage, type StoragePage } from './storagePage';
import { MemoryBus } from './testing/memoryBus';
import { MemoryStorage } from './testing/memoryStorage';

const MARKET = '1_234:::marketView';
const LADDER = '1_234::::56';

function windows(bus: MemoryBus, labels: string[], shared?: Storage) {
  return Object.fromEntries(labels.map((label) => [label, createStoragePage(bus.window(label, shared))])) as Record<string, StoragePage>;
}

async function installAll(pages: Record<string, StoragePage>) {
  for (const page of Object.values(pages)) await page.installCrossWindowStorageMirror();
}

afterEach(cleanup);

describe('shared storage functions across windows', () => {
  it('a write in "main" reaches every other window and the native store', async () => {
    const bus = new MemoryBus();
    const pages = windows(bus, ['main', MARKET, LADDER]);
    await installAll(pages);
    await pages.main!.writeStorage('mainWindowSize', { width: 900, height: 700 });
    await pages.main!.writeStorage('pb-debug', '1');
    await bus.settle();
    for (const label of [MARKET, LADDER]) {
      expect(pages[label]!.readStorage('mainWindowSize', null)).toEqual({ width: 900, height: 700 });
      expect(pages[label]!.readStorage('pb-debug', null)).toBe(1);
    }
    expect(bus.kv.values.get('mainWindowSize')).toEqual({ width: 900, height: 700 });
    expect(bus.kv.values.get('pb-debug')).toBe('1');

    await pages[MARKET]!.removeStorage('mainWindowSize');
    await bus.settle();
    expect(pages.main!.readStorage('mainWindowSize', 'gone')).toBe('gone');
    expect(bus.kv.values.has('mainWindowSize')).toBe(false);
  });

  it('"core" from "main" reaches market windows but never a radar window; "main" ignores incoming "core"', async () => {
    const bus = new MemoryBus();
    const pages = windows(bus, ['main', MARKET, 'radar-77']);
    await installAll(pages);
    await pages.main!.broadcastMirrorUpdate('core', { key: 'core', value: { exchangeToken: 't1' }, sourceWindow: 'main' });
    await pages[MARKET]!.broadcastMirrorUpdate('core', { key: 'core', value: { exchangeToken: 'x' }, sourceWindow: MARKET });
    await pages.main!.sendMirrorUpdateTo('radar-77', 'rememberUser', { key: 'rememberUser', value: 'u', sourceWindow: 'main' });
    await bus.settle();
    expect(pages[MARKET]!.readStorage('core', null)).toEqual({ exchangeToken: 't1' });
    expect(pages['radar-77']!.readStorage('core', null)).toBeNull();
    expect(pages['radar-77']!.readStorage('rememberUser', null)).toBeNull();
    expect(pages.main!.readStorage('core', null)).toBeNull();
    expect(bus.deliveries.filter((d) => d.payload && (d.payload as { key: string }).key === 'core' && d.target === null)).toEqual([]);
  });

  it('takes "core" and "rememberUser" from "main" only, so one market window cannot overwrite main\'s over shared storage', async () => {
    const bus = new MemoryBus();
    const shared = new MemoryStorage();
    shared.setItem('core', '{"exchangeToken":"t1"}');
    const pages = windows(bus, ['main', MARKET, LADDER], shared);
    await installAll(pages);
    const claimingMain = (key: string, value: unknown) => ({ key, value, sourceWindow: 'main' });
    await pages[MARKET]!.sendMirrorUpdateTo(LADDER, 'core', claimingMain('core', { exchangeToken: 'stale' }));
    await pages[MARKET]!.sendMirrorUpdateTo(LADDER, 'rememberUser', claimingMain('rememberUser', { user: 'x', value: true }));
    await bus.settle();
    expect(shared.getItem('core')).toBe('{"exchangeToken":"t1"}');
    expect(shared.getItem('rememberUser')).toBeNull();

    await pages.main!.sendMirrorUpdateTo(LADDER, 'core', { key: 'core', value: { exchangeToken: 't2' }, sourceWindow: 'main' });
    await bus.settle();
    expect(shared.getItem('core')).toBe('{"exchangeToken":"t2"}');
  });

  it('ignores updates whose real sender is untrusted, whatever the payload claims', async () => {
    const bus = new MemoryBus();
    const pages = windows(bus, ['main', MARKET, 'radar-1', 'betfair-login']);
    await installAll(pages);
    const forged = { key: 'settings', value: { global: { darkMode: false } }, sourceWindow: 'main' };
    await bus.window('radar-1').emit('local-storage-update', forged);
    await bus.window('betfair-login').emitTo(MARKET, 'local-storage-update', forged);
    await bus.settle();
    expect(pages.main!.readStorage('settings', null)).toBeNull();
    expect(pages[MARKET]!.readStorage('settings', null)).toBeNull();
  });

  it('leaves hook-owned keys alone and refuses to write them', async () => {
    const bus = new MemoryBus();
    const pages = windows(bus, ['main', MARKET]);
    await installAll(pages);
    await pages.main!.writeStorage('acceptedTiC', 'yes');
    await pages.main!.broadcastMirrorUpdate('acceptedTiC', { key: 'acceptedTiC', value: 'yes', sourceWindow: 'main' });
    await bus.settle();
    expect(pages.main!.readStorage('acceptedTiC', null)).toBeNull();
    expect(pages[MARKET]!.readStorage('acceptedTiC', null)).toBeNull();
    expect(bus.kv.calls).toEqual([]);
  });

  it('answers a request only when it holds the key, and only to the asker', async () => {
    const bus = new MemoryBus();
    const pages = windows(bus, ['main', MARKET, LADDER]);
    await installAll(pages);
    pages.main!.writeStorage('lastLadderCount', 4);
    await bus.settle();
    bus.deliveries.length = 0;
    await pages[LADDER]!.requestCrossWindowHydration(['lastLadderCount', 'nothingHere']);
    await bus.settle();
    const answers = bus.deliveries.filter((d) => d.event === 'local-storage-update');
    expect(answers.map((d) => [d.source, d.target, (d.payload as { key: string }).key]).sort()).toEqual([
      ['1_234:::marketView', LADDER, 'lastLadderCount'],
      ['main', LADDER, 'lastLadderCount'],
    ]);
  });

  it('writing null removes the entry everywhere and tells the native store', async () => {
    const bus = new MemoryBus();
    const pages = windows(bus, ['main', MARKET]);
    await installAll(pages);
    await pages.main!.writeStorage('lastLadderCount', 3);
    await pages.main!.writeStorage('lastLadderCount', null);
    await bus.settle();
    expect(pages[MARKET]!.readStorage('lastLadderCount', 'none')).toBe('none');
    expect(bus.kv.calls.at(-1)).toEqual({ label: 'main', command: 'app_kv_set', args: { key: 'lastLadderCount', value: null } });
  });

  const cyclic: Record<string, unknown> = {};
  cyclic.self = cyclic;
  it.each([
    ['a cycle', cyclic],
    ['a BigInt', 10n],
    ['a function', () => 3],
  ])('keeps the old value everywhere when the new one is %s, and says so', async (_name, value) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const bus = new MemoryBus();
    const pages = windows(bus, ['main', MARKET]);
    await installAll(pages);
    await pages.main!.writeStorage('lastLadderCount', 3);
    await pages.main!.writeStorage('lastLadderCount', value);
    await bus.settle();
    expect(pages.main!.readStorage('lastLadderCount', 'gone')).toBe(3);
    expect(pages[MARKET]!.readStorage('lastLadderCount', 'gone')).toBe(3);
    expect(bus.kv.values.get('lastLadderCount')).toBe(3);
    expect(warn).toHaveBeenCalledWith('[crossWindowStorage] write failed: the value cannot be stored as JSON', 'lastLadderCount');
    warn.mockRestore();
  });

  it('reads the native store first and copies what it finds into local storage', async () => {
    const bus = new MemoryBus();
    const local = new MemoryStorage();
    const page = createStoragePage(bus.window('main', local));
    bus.kv.values.set('ladder-order-1.2', [3, 1]);
    expect(await page.readSharedKv('ladder-order-1.2', null)).toEqual([3, 1]);
    expect(local.getItem('ladder-order-1.2')).toBe('[3,1]');
    local.setItem('marketWindowWidth', '300');
    expect(await page.readSharedKv('marketWindowWidth', 0)).toBe(300);
  });
});

function Probe({ page, id, onSet }: { page: StoragePage; id: string; onSet: (set: (v: unknown) => void) => void }) {
  const [value, set] = page.useStorage<unknown>('settings', { n: 0 });
  onSet(set as (v: unknown) => void);
  return <span data-testid={id}>{JSON.stringify(value)}</span>;
}

describe('storage hook across windows', () => {
  it('spreads a change to every window over one shared local storage, once, without echoes', async () => {
    const bus = new MemoryBus();
    const shared = new MemoryStorage();
    const labels = ['main', MARKET, LADDER];
    const pages = windows(bus, labels, shared);
    const setters: Record<string, (v: unknown) => void> = {};
    const container = await render(
      <>
        {labels.map((label) => (
          <Probe key={label} page={pages[label]!} id={label} onSet={(set) => (setters[label] = set)} />
        ))}
      </>,
    );
    await act(() => bus.settle());
    bus.deliveries.length = 0;
    await act(async () => setters[MARKET]!({ n: 1 }));
    await act(() => bus.settle());
    for (const label of labels) expect(container.querySelector(`[data-testid="${label}"]`)?.textContent).toBe('{"n":1}');
    expect(bus.deliveries.filter((d) => d.event === 'local-storage-update')).toHaveLength(1);
    expect(shared.getItem('settings')).toBe('{"n":1}');
    expect(bus.kv.values.has('settings')).toBe(false);
  });

  it('keeps a newer value against an older update, and adopts one without a time', async () => {
    const bus = new MemoryBus();
    const pages = windows(bus, ['main', MARKET]);
    let set: (v: unknown) => void = () => undefined;
    const container = await render(<Probe page={pages[MARKET]!} id="probe" onSet={(s) => (set = s)} />);
    await act(async () => set({ n: 5 }));
    const text = () => container.querySelector('[data-testid="probe"]')?.textContent;
    const main = bus.window('main');
    await act(async () => {
      await main.emit('local-storage-update', { key: 'settings', value: { n: 4 }, sourceWindow: 'main', updatedAt: 1000 });
      await bus.settle();
    });
    expect(text()).toBe('{"n":5}');
    await act(async () => {
      await main.emit('local-storage-update', { key: 'settings', value: { n: 6 }, sourceWindow: 'main' });
      await bus.settle();
    });
    expect(text()).toBe('{"n":6}');
  });
});
