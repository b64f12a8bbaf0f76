import { describe, expect, it, vi } from 'vitest';
import { createStoragePage } from '../storagePage';
import { MemoryBus } from '../testing/memoryBus';
import { MemoryStorage } from '../testing/memoryStorage';
import { runV2FirstRunReset } from './firstRunReset';
import { foldCustomColours } from './foldCustomColours';
import type { SettingsMigration } from './migrationValues';
import { runSettingsMigrations } from './runSettingsMigrations';
import { SETTINGS_MIGRATIONS } from './settingsMigrations';

function mainWindow(entries: Record<string, unknown> = {}) {
  const bus = new MemoryBus();
  const local = new MemoryStorage();
  for (const [key, value] of Object.entries(entries)) local.setItem(key, JSON.stringify(value));
  const page = createStoragePage(bus.window('main', local));
  return { bus, local, store: { local: () => local, writeStorage: page.writeStorage } };
}

const json = (local: Storage, key: string) => JSON.parse(local.getItem(key) ?? 'null');

describe('settings migrations', () => {
  it('rewrites an old profile once, in order, and keeps it in the native store', async () => {
    const { local, store, bus } = mainWindow({
      settings: {
        marketGlobal: {
          netDefaultOn: true, openRunnerChartByDefault: true, hideDefaultStakesOnLadder: true, newLadder: false,
          defaultPersistenceType: 'market_on_close', colors: { customBack: '#112233', customLay: 'red' },
        },
      },
      lastUsedRunnerControls: { persistenceType: 'market_on_close' },
      marketDefinitionsByMarket: { '1.1': { persistenceType: 'market_on_close' }, '1.2': { persistenceType: 'persist' } },
    });
    expect(await runSettingsMigrations(store, '0.4.51')).toBe(true);
    const market = json(local, 'settings').marketGlobal;
    expect(market).toMatchObject({ netDefaultOn: false, hideDefaultStakesOnLadder: false, newLadder: true, defaultPersistenceType: 'lapse' });
    expect(market).not.toHaveProperty('openRunnerChartByDefault');
    expect(market.colors).toEqual({ customBack: '', customLay: '' });
    expect(market.ladderSkin.midnight).toEqual({ backCell: '#112233', backEmpty: '#112233', backWom: '#112233' });
    expect(json(local, 'lastUsedRunnerControls')).toEqual({ persistenceType: 'lapse', chartOpen: true });
    expect(json(local, 'marketDefinitionsByMarket')).toEqual({ '1.1': { persistenceType: 'lapse' }, '1.2': { persistenceType: 'persist' } });
    expect(json(local, 'appliedSettingsMigrations')).toEqual(SETTINGS_MIGRATIONS.map((m) => m.id));
    expect(local.getItem('lastMigratedAppVersion')).toBe('0.4.51');
    expect(bus.kv.values.get('settings')).toEqual(json(local, 'settings'));

    const writes = bus.kv.calls.length;
    expect(await runSettingsMigrations(store, '0.4.51')).toBe(false);
    expect(await runSettingsMigrations(store, null)).toBe(false);
    expect(bus.kv.calls.length).toBe(writes + 1);
  });

  it('keeps a failed migration pending, without recording the version, and runs it at the next start', async () => {
    const { local, store } = mainWindow();
    const order: string[] = [];
    let failing = true;
    const migrations: SettingsMigration[] = ['a', 'b', 'c'].map((id) => ({
      id,
      description: id,
      migrate: () => {
        order.push(id);
        if (id === 'b' && failing) throw new Error('broken');
        return { settings: { ran: order.join('') } };
      },
    }));
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await runSettingsMigrations(store, '1.0.0', migrations);
    expect(json(local, 'appliedSettingsMigrations')).toEqual(['a', 'c']);
    expect(local.getItem('lastMigratedAppVersion')).toBeNull();
    failing = false;
    await runSettingsMigrations(store, '1.0.0', migrations);
    expect(order).toEqual(['a', 'b', 'c', 'b']);
    expect(json(local, 'appliedSettingsMigrations')).toEqual(['a', 'c', 'b']);
    expect(local.getItem('lastMigratedAppVersion')).toBe('1.0.0');
  });

  it('simply removes a stored chart default of false and leaves a stored chartOpen alone', () => {
    const migrate = SETTINGS_MIGRATIONS[1]!.migrate;
    const base = { lastUsedRunnerControls: null, marketDefinitionsByMarket: null, runnerControlOverridesByMarket: null };
    expect(migrate({ ...base, settings: { marketGlobal: { openRunnerChartByDefault: false } } })).toEqual({ settings: { marketGlobal: {} } });
    expect(migrate({ ...base, settings: { marketGlobal: { openRunnerChartByDefault: true } }, lastUsedRunnerControls: { chartOpen: false } })).toEqual({
      settings: { marketGlobal: {} },
    });
  });

  it.each([
    ['an invalid back beside a valid lay', { customBack: 'blue', customLay: '#aabbccdd' }, {}, { layCell: '#aabbccdd', layEmpty: '#aabbccdd', layWom: '#aabbccdd' }],
    ['inverted sides', { customBack: '#112233', customLay: '' }, { invertedColorsInLadder: true }, { layCell: '#112233', layEmpty: '#112233', layWom: '#112233' }],
    ['a themed look', { customBack: '#646464', customLay: '' }, { ladderColourMode: 'graphite' }, { backCell: '#646464', backEmpty: '#2a2a2a', backWom: '#646464' }],
  ])('folds custom colours with %s', (_name, colors, market, skin) => {
    const folded = foldCustomColours({ marketGlobal: { colors, ...market } }) as { marketGlobal: Record<string, any> };
    const look = (market as { ladderColourMode?: string }).ladderColourMode ?? 'midnight';
    expect(folded.marketGlobal.ladderSkin[look]).toEqual(skin);
    expect(folded.marketGlobal.colors).toEqual({ customBack: '', customLay: '' });
  });

  it('keeps skin keys the look already holds and changes nothing without a valid colour', () => {
    const folded = foldCustomColours({ marketGlobal: { colors: { customBack: '#111111' }, ladderSkin: { midnight: { backCell: '#000000' } } } }) as any;
    expect(folded.marketGlobal.ladderSkin.midnight).toEqual({ backCell: '#000000', backEmpty: '#111111', backWom: '#111111' });
    expect(foldCustomColours({ marketGlobal: { colors: { customBack: 'x', customLay: '#12' } } })).toBeUndefined();
  });
});

describe('one-time storage reset', () => {
  it('keeps exactly the preserved keys, the session and their companions, once', () => {
    const local = new MemoryStorage();
    const entries = {
      rememberUser: 'u', 'rememberUser::__updatedAt': '5', core: '{"exchangeToken":"t"}', exchangeToken: 't', exchange: '{}',
      acceptedTiC: '1', acceptedEulaVersion: '2', i18nextLng: 'pt', settings: '{}', 'ladder-order-1.2': '[1]',
    };
    for (const [key, value] of Object.entries(entries)) local.setItem(key, value);
    expect(runV2FirstRunReset(local, 42)).toBe(true);
    const kept = Object.keys(entries).filter((key) => key !== 'settings' && key !== 'ladder-order-1.2');
    for (const key of kept) expect(local.getItem(key)).toBe(entries[key as keyof typeof entries]);
    expect(local.length).toBe(kept.length + 1);
    expect(window.__QX_V2_RESET_DIAG__).toMatchObject({ appliedAt: 42, wipedKeys: ['settings', 'ladder-order-1.2'], wipedCount: 2 });
    local.setItem('settings', '{}');
    expect(runV2FirstRunReset(local)).toBe(false);
    expect(local.getItem('settings')).toBe('{}');
  });
});
