// Effective trading controls of a market and of each of its runners, from stored definitions,
// the last used controls, per-runner overrides and the global switches.
import { compactMarketDefinition, SEEDED_MARKET_CONTROLS } from '../../storage/marketDefinitionCompaction';

export interface StakeOption {
  readonly id: number | string;
  readonly value: number;
}

type Record_ = Readonly<Record<string, unknown>>;
const isObject = (value: unknown): value is Record_ => !!value && typeof value === 'object' && !Array.isArray(value);

export const GLOBAL_CONTROL_SETTING = Object.freeze({
  selectedBetStake: 'globalStake',
  persistenceType: 'globalPersistenceType',
  betStakePlan: 'globalBetStakeMode',
  hedge: 'globalCashout',
  chartMode: 'globalChartMode',
  chartTime: 'globalChartTime',
  chartVolTime: 'globalChartTime',
  chartOpen: 'globalChartOpen',
} as const);
export type RunnerControlName = keyof typeof GLOBAL_CONTROL_SETTING;

const SWITCH_DEFAULTS: Readonly<Record<string, boolean>> = {
  globalStake: false, globalPersistenceType: false, globalBetStakeMode: false, globalCashout: true,
  globalChartMode: false, globalChartTime: true, globalChartOpen: false,
};

export function globalSwitchOn(marketGlobal: Record_ | null | undefined, control: RunnerControlName): boolean {
  const name = GLOBAL_CONTROL_SETTING[control];
  const value = marketGlobal?.[name];
  return typeof value === 'boolean' ? value : (SWITCH_DEFAULTS[name] ?? false);
}

export const runnerOverrideKey = (marketId: unknown, selectionId: unknown) =>
  marketId === undefined || marketId === null || marketId === '' || selectionId === undefined || selectionId === null || selectionId === ''
    ? ''
    : `${String(marketId)}::${String(selectionId)}`;

export function resolveSelectedBetStake(stake: unknown, presets: readonly StakeOption[] | null | undefined, fallback?: StakeOption | null): StakeOption | null {
  const chosen = fallback ?? presets?.[0] ?? null;
  if (!isObject(stake)) return chosen;
  if (stake.id === 'custom') {
    const value = stake.value;
    return { id: 'custom', value: typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : (chosen?.value ?? 1) };
  }
  return presets?.find((preset) => preset.id === stake.id) ?? chosen;
}

const PERSISTENCE = ['lapse', 'persist'];
export const checkPersistence = (value: unknown) => (typeof value === 'string' && PERSISTENCE.includes(value) ? value : 'lapse');

const present = (...values: unknown[]) => values.find((value) => value !== undefined && value !== null && value !== '');
const firstBoolean = (...values: unknown[]) => values.find((value): value is boolean => typeof value === 'boolean');

const TRIGGERS = ['stopLoss', 'tickOffset', 'fillKill'] as const;

export function resolveMarketDefinitions({ storedDefinitions, lastUsedRunnerControls, settings, defaults }: {
  storedDefinitions: Record_ | null | undefined; lastUsedRunnerControls: Record_ | null | undefined;
  settings: { readonly marketGlobal?: Record_ | null } | null | undefined; defaults: Record_;
}): Record<string, unknown> {
  const stored = storedDefinitions ?? {};
  const last = lastUsedRunnerControls ?? {};
  const m = settings?.marketGlobal ?? {};
  const result: Record<string, unknown> = { ...defaults, ...stored };
  result.betStakePlan = present(stored.betStakePlan, last.betStakePlan, m.defaultStakeType) ?? 'stake';
  result.persistenceType = checkPersistence(present(stored.persistenceType, last.persistenceType, m.defaultPersistenceType) ?? 'lapse');
  result.chartMode = present(stored.chartMode, last.chartMode) ?? (m.tickValueAsDefault === true ? 'live' : 'volume');
  result.chartTime = present(stored.chartTime, last.chartTime) ?? '2m';
  result.chartVolTime = present(stored.chartVolTime, last.chartVolTime) ?? '5m';
  result.chartOpen = firstBoolean(stored.chartOpen, m.openRunnerChartByDefault, last.chartOpen) ?? false;
  result.hedge = typeof stored.hedge === 'boolean' ? stored.hedge : true;
  for (const name of TRIGGERS) {
    result[name] = { ...(isObject(defaults[name]) ? defaults[name] : {}), ...(isObject(stored[name]) ? stored[name] : {}), ...(isObject(last[name]) ? last[name] : {}) };
  }
  return result;
}

export function resolveStoredBetStake({ storedSelectedBetStake, lastUsedRunnerControls, betStakeValues }: {
  storedSelectedBetStake: unknown; lastUsedRunnerControls: Record_ | null | undefined; betStakeValues: readonly StakeOption[] | null | undefined;
}): StakeOption | null {
  return resolveSelectedBetStake(storedSelectedBetStake ?? lastUsedRunnerControls?.selectedBetStake, betStakeValues, betStakeValues?.[0]);
}

export interface RunnerControls {
  readonly selectedBetStake: StakeOption | null;
  readonly persistenceType: string;
  readonly betStakePlan: unknown;
  readonly hedge: boolean;
  readonly chartMode: unknown;
  readonly chartTime: unknown;
  readonly chartVolTime: unknown;
  readonly chartOpen: boolean;
}

export function resolveMarketControls({ marketDefinitions, marketSelectedBetStake, runnerOverrides, settings, betStakeValues }: {
  marketDefinitions: Record_; marketSelectedBetStake: StakeOption | null | undefined; runnerOverrides: Record_ | null | undefined;
  settings: { readonly marketGlobal?: Record_ | null } | null | undefined; betStakeValues: readonly StakeOption[] | null | undefined;
}): RunnerControls {
  const g = settings?.marketGlobal ?? {};
  const m = marketDefinitions;
  const r = runnerOverrides ?? {};
  const on = (control: RunnerControlName) => globalSwitchOn(g, control);
  const pick = (control: RunnerControlName) => (on(control) ? m[control] : (present(r[control]) ?? m[control]));
  return {
    selectedBetStake: resolveSelectedBetStake(
      on('selectedBetStake') ? marketSelectedBetStake : (r.selectedBetStake ?? marketSelectedBetStake), betStakeValues, betStakeValues?.[0],
    ),
    persistenceType: checkPersistence(pick('persistenceType')),
    betStakePlan: pick('betStakePlan'),
    hedge: on('hedge') || typeof r.hedge !== 'boolean' ? m.hedge !== false : r.hedge,
    chartMode: pick('chartMode'),
    chartTime: pick('chartTime'),
    chartVolTime: pick('chartVolTime'),
    chartOpen: on('chartOpen') || typeof r.chartOpen !== 'boolean' ? m.chartOpen === true : r.chartOpen,
  };
}

const deepEqual = (a: unknown, b: unknown): boolean => JSON.stringify(a) === JSON.stringify(b);

/** What a market stores when it opens: its entry with the seeded controls it resolved to filled in, or
 * null when the entry already holds them all. */
export function marketDefinitionsSeed(stored: unknown, resolved: Record_): Record<string, unknown> | null {
  const entry = isObject(stored) ? stored : {};
  const missing = SEEDED_MARKET_CONTROLS.filter((field) => !(field in entry));
  if (missing.length === 0) return null;
  return compactMarketDefinition({ ...Object.fromEntries(missing.map((field) => [field, resolved[field]])), ...entry }) as Record<string, unknown>;
}

export function clearRunnerOverrideField({ overridesByRunner, marketId, field }: {
  overridesByRunner: Readonly<Record<string, Record_>>; marketId: unknown; field: string;
}): Readonly<Record<string, Record_>> {
  if (marketId === undefined || marketId === null || marketId === '') return overridesByRunner;
  const prefix = `${String(marketId)}::`;
  let next: Record<string, Record_> | null = null;
  for (const [key, entry] of Object.entries(overridesByRunner)) {
    if (!key.startsWith(prefix) || !isObject(entry) || !(field in entry)) continue;
    next ??= { ...overridesByRunner };
    const rest: Record<string, unknown> = { ...entry };
    delete rest[field];
    if (Object.keys(rest).length === 0) delete next[key];
    else next[key] = rest;
  }
  return next ?? overridesByRunner;
}

/** Where a control write goes: market level when forced or switched global, else the runner's entry. */
export function controlWriteTarget(control: RunnerControlName, marketGlobal: Record_ | null | undefined, forceGlobal: boolean): 'market' | 'runner' {
  return forceGlobal || globalSwitchOn(marketGlobal, control) ? 'market' : 'runner';
}

export interface StoredControls {
  readonly definitionsByMarket: Record_;
  readonly stakeByMarket: Readonly<Record<string, StakeOption>>;
  readonly overridesByRunner: Readonly<Record<string, Record_>>;
  readonly lastUsed: Record_;
}

export interface ControlChange {
  readonly marketId?: string | null;
  readonly selectionId?: string | number | null;
  readonly control: RunnerControlName;
  readonly value: unknown;
  readonly forceGlobal?: boolean;
}

/** The stored maps after a control change; the maps left as they were are the same objects. A stake
 * is first resolved against the presets, the market's stake its fallback; the value is always the
 * last used one; market level when forced or switched global (and taken out of every runner override
 * of the market), else the runner's own override, unchanged when it already holds an equal value. */
export function writeRunnerControl(stored: StoredControls, change: ControlChange, { marketGlobal, betStakeValues, marketDefinitions }: {
  marketGlobal: Record_ | null | undefined; betStakeValues: readonly StakeOption[] | null | undefined; marketDefinitions: Record_;
}): StoredControls {
  const { marketId, selectionId, control, forceGlobal = false } = change;
  if (!marketId || !(control in GLOBAL_CONTROL_SETTING)) return stored;
  const marketStake = stored.stakeByMarket[marketId] ?? null;
  const value = control === 'selectedBetStake' ? resolveSelectedBetStake(change.value, betStakeValues, marketStake ?? betStakeValues?.[0]) : change.value;
  const lastUsed = deepEqual(stored.lastUsed[control], value) ? stored.lastUsed : { ...stored.lastUsed, [control]: value };
  if (controlWriteTarget(control, marketGlobal, forceGlobal) === 'market') {
    const overridesByRunner = clearRunnerOverrideField({ overridesByRunner: stored.overridesByRunner, marketId, field: control });
    if (control === 'selectedBetStake') {
      const stakeByMarket = value && !deepEqual(marketStake, value) ? { ...stored.stakeByMarket, [marketId]: value as StakeOption } : stored.stakeByMarket;
      return { ...stored, lastUsed, overridesByRunner, stakeByMarket };
    }
    const definitionsByMarket = deepEqual(marketDefinitions[control], value)
      ? stored.definitionsByMarket
      : { ...stored.definitionsByMarket, [marketId]: { ...(isObject(stored.definitionsByMarket[marketId]) ? stored.definitionsByMarket[marketId] : {}), [control]: value } };
    return { ...stored, lastUsed, overridesByRunner, definitionsByMarket };
  }
  const key = runnerOverrideKey(marketId, selectionId);
  if (key === '') return { ...stored, lastUsed };
  const entry = stored.overridesByRunner[key] ?? {};
  if (deepEqual(entry[control], value)) return { ...stored, lastUsed };
  return { ...stored, lastUsed, overridesByRunner: { ...stored.overridesByRunner, [key]: { ...entry, [control]: value } } };
}
