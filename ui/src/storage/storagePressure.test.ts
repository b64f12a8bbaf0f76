import { describe, expect, it } from 'vitest';
import { setCappedEntry, capPerMarketMap } from './perMarketMaps';
import { createStoragePage } from './storagePage';
import { kebabReason } from './storagePressure';
import { MemoryBus } from './testing/memoryBus';
import { MemoryStorage } from './testing/memoryStorage';
import { estimateStorageBytes } from './storedText';

function pageWith(entries: Record<string, string>, quota = Number.POSITIVE_INFINITY) {
  const bus = new MemoryBus();
  const local = new MemoryStorage();
  for (const [key, value] of Object.entries(entries)) local.setItem(key, value);
  local.quota = quota;
  const env = bus.window('main', local);
  return { bus, local, env, page: createStoragePage(env) };
}

const definitions = (count: number, extra: Record<string, unknown> = {}) =>
  JSON.stringify(Object.fromEntries(Array.from({ length: count }, (_, i) => [`1.${i}`, { ...extra }])));

describe('storage-pressure relief', () => {
  it('runs only the stages it needs and logs the exact details', () => {
    const { local, env, page } = pageWith({
      'kelvarin:logos-cache:v1': 'x'.repeat(50),
      marketDefinitions: 'y'.repeat(50),
      marketDefinitionsByMarket: definitions(2),
    });
    const before = estimateStorageBytes(local);
    local.quota = before + 30;
    let afterBytes = 0;
    const ok = page.relieveStoragePressure(() => {
      local.setItem('settings', 'z'.repeat(100));
      afterBytes = estimateStorageBytes(local);
    }, 'settings');
    expect(ok).toBe(true);
    expect(env.logs).toEqual([
      `storage-quota-relieved reason=settings stages=logos-cache,dead-and-orphan-keys beforeBytes=${before} afterBytes=${afterBytes}`,
    ]);
  });

  it('trims the oldest markets last, warns once, and reports exhaustion', () => {
    const { local, env, page, bus } = pageWith({
      marketDefinitionsByMarket: definitions(1001),
      'ladder-order-1.0': '[1]',
      'ladder-order-1.5': '[2]',
    });
    local.quota = estimateStorageBytes(local);
    const fail = () => local.setItem('runnerControlOverridesByMarket', 'w'.repeat(10_000));
    expect(page.relieveStoragePressure(fail, 'runnerControlOverridesByMarket')).toBe(false);
    expect(page.relieveStoragePressure(fail, 'runnerControlOverridesByMarket')).toBe(false);
    const kept = Object.keys(JSON.parse(local.getItem('marketDefinitionsByMarket')!));
    expect(kept).toHaveLength(1000);
    expect(kept[0]).toBe('1.1');
    expect(local.getItem('ladder-order-1.0')).toBeNull();
    expect(local.getItem('ladder-order-1.5')).toBe('[2]');
    expect(env.logs.filter((line) => line.startsWith('toast'))).toHaveLength(1);
    expect(env.logs.at(-1)).toMatch(
      /^storage-quota-exhausted reason=runner-control-overrides-by-market stages=(trim-oldest-markets|none) beforeBytes=\d+ afterBytes=\d+$/,
    );
    expect(env.logs[1]).toMatch(/stages=trim-oldest-markets /);
    expect(bus.kv.calls.some((c) => c.command === 'app_kv_remove' && (c.args.keys as string[]).includes('ladder-order-1.0'))).toBe(true);
  });

  it('answers false at once while a relief is already running', () => {
    const { page, env } = pageWith({ 'kelvarin:logos-cache:v1': 'x' });
    let inner: boolean | undefined;
    page.relieveStoragePressure(() => {
      inner = page.relieveStoragePressure(() => undefined, 'settings');
    }, 'settings');
    expect(inner).toBe(false);
    expect(env.logs).toHaveLength(1);
  });

  it.each([
    [25, 10, 0, 'storage-orphan-sweep-declined orphans=25 live=10 perMarketKeys=25'],
    [25, 20, 25, undefined],
  ])('sweeps %i orphaned ladder orders beside %i live markets', (orphans, live, removed, log) => {
    const entries: Record<string, string> = { marketDefinitionsByMarket: definitions(live) };
    for (let i = 0; i < orphans; i += 1) entries[`ladder-order-9.${i}`] = '[1]';
    const { local, page, env } = pageWith(entries);
    const report = page.compactPerMarketStorage('0.4.51');
    expect(report?.swept).toBe(removed);
    expect(local.length).toBe(1 + orphans - removed + 1);
    if (log) expect(env.logs).toContain(log);
  });

  it('compacts once a version: drops defaults and empty overrides, then does nothing for the same version', () => {
    const { local, page, env } = pageWith({
      marketDefinitionsByMarket: JSON.stringify({ '1.1': { orderType: 'LIMIT', hedge: false, betStakePlan: 'stake', betStakeValues: [{ id: 0, value: 3 }] } }),
      runnerControlOverridesByMarket: JSON.stringify({ '1.1::5': {}, '1.1::6': { stake: 2 } }),
      'windowCollapse:1_9:::marketView': '{}',
      'windowCollapse:1_1:::marketView': '{}',
    });
    expect(page.compactPerMarketStorage('0.4.51')).toMatchObject({ swept: 1, compacted: 2, trimmedMarkets: 0 });
    expect(JSON.parse(local.getItem('marketDefinitionsByMarket')!)).toEqual({ '1.1': { hedge: false, betStakePlan: 'stake' } });
    expect(JSON.parse(local.getItem('runnerControlOverridesByMarket')!)).toEqual({ '1.1::6': { stake: 2 } });
    expect(local.getItem('windowCollapse:1_1:::marketView')).toBe('{}');
    const logged = env.logs.length;
    expect(page.compactPerMarketStorage('0.4.51')).toBeNull();
    expect(env.logs).toHaveLength(logged);
  });
});

describe('per-market maps', () => {
  const map = (count: number) => Object.fromEntries(Array.from({ length: count }, (_, i) => [`1.${i}`, i]));

  it('drops the oldest market when the cap is passed, and returns the map itself for an equal entry', () => {
    const full = setCappedEntry(map(1000), '1.1000', 1000);
    expect(Object.keys(full)).toHaveLength(1000);
    expect(Object.keys(full)[0]).toBe('1.1');
    const same = map(3);
    expect(setCappedEntry(same, '1.1', 1)).toBe(same);
    expect(Object.keys(setCappedEntry(same, '1.0', 9))).toEqual(['1.1', '1.2', '1.0']);
  });

  it('caps runner maps by market, keeping every selection of the newest markets', () => {
    const runners = { '1.1::1': 'a', '1.2::1': 'b', '1.1::2': 'c', '1.3::1': 'd' };
    expect(capPerMarketMap(runners, 2)).toEqual({ '1.2::1': 'b', '1.3::1': 'd' });
    expect(capPerMarketMap(runners, 3)).toBe(runners);
  });

  it.each([
    ['marketDefinitionsByMarket', 'market-definitions-by-market'],
    ['settings', 'settings'],
    ['pb2Debug', 'pb2-debug'],
  ])('turns %s into the reason %s', (key, reason) => expect(kebabReason(key)).toBe(reason));
});
