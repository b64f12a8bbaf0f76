import { DEFAULT_COMMISSION } from './commission';
import { applyCurrencyCode, roundWithZero } from './numbers';
import { betPrice, betSize, positionBets, type Pnl } from './pnl';
import { isImage, type Runners } from './runners';
import { isLaySide } from './sides';
import type {
  Bet,
  Change,
  EngineAction,
  EngineSettings,
  MarketBalance,
  MarketState,
  OutcomeMap,
  RunnerBalance,
  RunnerState,
  Trade,
  Watcher,
} from './types';

/** Keys of a market change that are merged by rule, never copied onto the market. */
export const MARKET_CHANGE_KEYS: ReadonlySet<string> = new Set([
  'rc',
  'orc',
  'img',
  'fullImage',
  'tv',
  'marketDefinition',
  '_pending_bet_instructions',
]);

const STATUS_ACTIONS: Readonly<Record<string, string>> = {
  SUSPENDED: 'market_became_suspended',
  OPEN: 'market_became_open',
  CLOSED: 'market_became_closed',
};

export interface BalanceSettings extends EngineSettings {
  readonly discountRate?: number;
  readonly betCommission?: number;
  readonly hedge?: boolean;
}

export interface ExposureAndTrade {
  readonly exposure: number;
  readonly trade: Trade | null;
  readonly net: number;
}

export interface TradesSummary {
  readonly show: boolean;
  readonly value: number | null;
  readonly liability?: number;
}

export interface MarketResult {
  readonly original?: MarketState;
  readonly updated?: MarketState;
  readonly actions: EngineAction[];
}

export interface Markets {
  create(change: Change, settings?: EngineSettings): { readonly updated?: MarketState };
  update(market: MarketState, change: Change, settings?: EngineSettings, watchers?: readonly Watcher[]): MarketResult;
  mapMarketOrders(market: Pick<MarketState, 'runners'>): Record<string, readonly Bet[]>;
  calculateMarketBalance(market: Pick<MarketState, 'runners'>, settings?: BalanceSettings): MarketBalance;
  calculateExposureAndTrade(market: Pick<MarketState, 'runners'>, settings?: EngineSettings): Record<string, ExposureAndTrade>;
  calculateTrades(input: {
    readonly marketTrade?: Readonly<Record<string, ExposureAndTrade>> | null;
    readonly marketBalance?: Pick<MarketBalance, 'profit'> | null;
    readonly marketPnL?: OutcomeMap | null;
  }): TradesSummary;
}

const text = (value: unknown): string | undefined => (value === undefined || value === null ? undefined : String(value));
const list = (value: unknown): readonly Change[] | undefined => (Array.isArray(value) ? (value as Change[]) : undefined);
const runnerKey = (change: Change) => text(change.selectionId ?? change.id);
const isLive = (fields: Readonly<Record<string, unknown>>) => !!(fields.inPlay || fields.inplay);
const isStreamChange = (change: Change) =>
  change.rc !== undefined || change.orc !== undefined || change.marketDefinition !== undefined;

/** Joins runner changes from several sources into one per runner, later sources winning, in first-seen order. */
function joinRunnerChanges(sources: readonly (readonly Change[] | undefined)[]): readonly Change[] {
  const present = sources.filter((source): source is readonly Change[] => !!source && source.length > 0);
  if (present.length === 0) return [];
  if (present.length === 1) return present[0] as readonly Change[];
  const joined = new Map<string, Change>();
  for (const source of present) {
    for (const change of source) {
      const key = runnerKey(change);
      if (key === undefined) continue;
      const earlier = joined.get(key);
      joined.set(key, earlier ? { ...earlier, ...change } : change);
    }
  }
  return [...joined.values()];
}

function definitionFields(definition: Change | undefined): Record<string, unknown> {
  const fields: Record<string, unknown> = {};
  if (definition) for (const key in definition) if (key !== 'runners') fields[key] = definition[key];
  return fields;
}

export function createMarkets(runners: Runners, pnl: Pnl): Markets {
  const mapMarketOrders = (market: Pick<MarketState, 'runners'>) => {
    const bets: Record<string, readonly Bet[]> = {};
    for (const runner of market.runners) bets[runner.selectionId] = runner.activeOrders.matched;
    return bets;
  };

  const hasMatched = (list: readonly RunnerState[]) => list.some((runner) => runner.activeOrders.matched.length > 0);

  function calculateMarketBalance(market: Pick<MarketState, 'runners'>, settings: BalanceSettings = {}): MarketBalance {
    const { discountRate = 0, betCommission = DEFAULT_COMMISSION, hedge = true } = settings;
    const marketPnL = pnl.calculatePnL(mapMarketOrders(market), { betCommission, discountRate });
    const byRunner: Record<string, RunnerBalance> = {};
    let profit = 0;
    let cashout = false;
    if (!hasMatched(market.runners)) {
      for (const runner of market.runners) {
        byRunner[runner.selectionId] = pnl.calculateExposureAndProfit(runner, 0, marketPnL[runner.selectionId]);
      }
      return { byRunner, profit, cashout, marketPnL };
    }
    const exitSettings = { ...settings, betCommission, discountRate, hedge };
    const exits = pnl.calculateMarketExitPnL(market, exitSettings);
    for (const runner of pnl.getMatchedRunnersWithTradingShark(market.runners, settings)) {
      const balance = pnl.calculateExposureAndProfit(runner, exits[runner.selectionId], marketPnL[runner.selectionId]);
      byRunner[runner.selectionId] = balance;
      profit += balance.runnerBalance;
      if (balance.exposure > 0) cashout = true;
    }
    return { byRunner, profit: roundWithZero(profit), cashout, marketPnL };
  }

  function calculateExposureAndTrade(market: Pick<MarketState, 'runners'>, settings: EngineSettings = {}) {
    const result: Record<string, ExposureAndTrade> = {};
    for (const runner of pnl.getMatchedRunnersWithTradingShark(market.runners, settings)) {
      let exposure = 0;
      let net = 0;
      for (const bet of positionBets(runner)) {
        const sign = isLaySide(bet.side) ? -1 : 1;
        exposure += betSize(bet) * betPrice(bet) * sign;
        net += betSize(bet) * sign;
      }
      result[runner.selectionId] = {
        exposure: Math.abs(exposure) < 0.01 ? 0 : roundWithZero(exposure),
        trade: Math.abs(exposure) < 0.01 ? null : tradeFor(runner, exposure),
        net: roundWithZero(net),
      };
    }
    return result;
  }

  /** The bet that would flatten the runner's position at its best price. */
  function tradeFor(runner: RunnerState, exposure: number): Trade | null {
    const backed = exposure > 0;
    const bestPrice = backed ? runner.lowest.back : runner.highest.lay;
    if (!(bestPrice >= 1 && bestPrice <= 1000)) return null;
    const size = roundWithZero(Math.abs(exposure) / bestPrice);
    if (size < 0.01) return null;
    return {
      side: backed ? 'lay' : 'back',
      size,
      price: backed ? runner.secondLowest.back : runner.secondHighest.lay,
      bestPrice,
      isValid: true,
    };
  }

  function calculateTrades({
    marketTrade,
    marketBalance,
    marketPnL,
  }: Parameters<Markets['calculateTrades']>[0]): TradesSummary {
    const hidden = { show: false, value: null };
    if (!marketTrade || !Object.values(marketTrade).some((entry) => entry.trade?.isValid)) return hidden;
    const outcomes = Object.values(marketPnL ?? {});
    const liability = outcomes.length ? Math.min(...outcomes) : 0;
    const value = Math.abs(liability) + (marketBalance?.profit ?? 0);
    if (roundWithZero(value) === 0) return hidden;
    return { show: true, value, liability };
  }

  function create(change: Change, settings: EngineSettings = {}): { readonly updated?: MarketState } {
    const marketId = text(change.marketId ?? change.id);
    if (marketId === undefined) return {};
    const definition = change.marketDefinition as Change | undefined;
    const named = list(change.runners);
    const sources = named && named.length ? named : list(change.rc);
    // The change's own runner fields win over its order items, which win over the definition's.
    const byKey = new Map<string, Change>();
    for (const source of [list(definition?.runners), list(change.orc), sources]) {
      for (const item of source ?? []) {
        const key = runnerKey(item);
        if (key !== undefined) byKey.set(key, { ...byKey.get(key), ...item });
      }
    }
    const first = (sources ?? []).map(runnerKey).filter((key): key is string => key !== undefined);
    const order = new Set([...first, ...byKey.keys()]);
    const runnerChanges = [...order].map((key) => byKey.get(key) as Change);
    const created = runnerChanges
      .map((item) => runners.create(item, change, settings).updated)
      .filter((runner): runner is RunnerState => runner !== undefined);
    const fields: Record<string, unknown> = {};
    for (const key in change) if (!MARKET_CHANGE_KEYS.has(key)) fields[key] = change[key];
    Object.assign(fields, definitionFields(definition));
    const market = {
      ...fields,
      marketId,
      id: marketId,
      runners: created,
      ...(typeof change.tv === 'number' ? { totalMatched: applyCurrencyCode(change.tv, settings) } : {}),
      _internalShouldLoad: true,
    };
    const marketBalance = calculateMarketBalance(market, { ...settings, hedge: true });
    return { updated: { ...market, marketBalance } as MarketState };
  }

  function runnerChangesOf(change: Change, pending: boolean, stream: boolean): readonly Change[] {
    if (pending) return list(change._pending_bet_instructions) ?? [];
    if (stream) {
      const definition = change.marketDefinition as Change | undefined;
      return joinRunnerChanges([list(change.orc), list(change.rc), list(definition?.runners)]);
    }
    return joinRunnerChanges([list(change.runners)]);
  }

  function update(
    market: MarketState,
    change: Change,
    settings: EngineSettings = {},
    watchers?: readonly Watcher[],
  ): MarketResult {
    const marketId = text(market.marketId ?? market.id ?? change.marketId ?? change.id) as string;
    const pending = change._pending_bet_instructions !== undefined;
    const stream = isStreamChange(change);
    const image = isImage(change);
    const definition = stream && !pending ? (change.marketDefinition as Change | undefined) : undefined;

    let runnerList = market.runners;
    let copied = false;
    const runnerActions: EngineAction[] = [];
    for (const runnerChange of runnerChangesOf(change, pending, stream)) {
      const key = runnerKey(runnerChange);
      if (key === undefined) continue;
      let at = -1;
      for (let i = 0; i < runnerList.length; i++) {
        if ((runnerList[i] as RunnerState).selectionId === key) {
          at = i;
          break;
        }
      }
      const result =
        at < 0
          ? runners.create(runnerChange, change, settings)
          : runners.update(runnerList[at] as RunnerState, runnerChange, change, settings, watchers);
      if (result.actions.length) runnerActions.push(...result.actions);
      if (!result.updated || (at >= 0 && result.updated === runnerList[at])) continue;
      if (!copied) {
        runnerList = runnerList.slice();
        copied = true;
      }
      if (at < 0) (runnerList as RunnerState[]).push(result.updated);
      else (runnerList as RunnerState[])[at] = result.updated;
    }

    const tv = typeof change.tv === 'number' ? applyCurrencyCode(change.tv, settings) : undefined;
    let sameFields = true;
    for (const key in change) {
      if (!MARKET_CHANGE_KEYS.has(key) && change[key] !== market[key]) {
        sameFields = false;
        break;
      }
    }
    if (
      runnerList === market.runners &&
      !definition &&
      !runnerActions.length &&
      (tv === undefined || tv === market.totalMatched) &&
      (!image || !market._internalShouldLoad) &&
      sameFields
    ) {
      return { original: market, updated: market, actions: [] };
    }

    // Copied by spreading and then only overwritten: new keys go in with a second spread,
    // which keeps V8's fast property layout for this wide object.
    const next: Record<string, unknown> = { ...market };
    let added: Record<string, unknown> | null = null;
    const put = (key: string, value: unknown) => {
      if (key in next) next[key] = value;
      else (added ??= {})[key] = value;
    };
    for (const key in change) if (!MARKET_CHANGE_KEYS.has(key)) put(key, change[key]);
    if (definition) for (const key in definition) if (key !== 'runners') put(key, definition[key]);

    const actions: EngineAction[] = [];
    const read = (key: string) => (added && key in added ? added[key] : next[key]);
    const status = read('status') as string | undefined;
    if (status !== market.status && status !== undefined && STATUS_ACTIONS[status]) {
      actions.push({ scope: 'market', type: STATUS_ACTIONS[status] as string, marketId, fromValue: market.status, toValue: status });
    }
    if ((read('inPlay') || read('inplay')) && !isLive(market)) actions.push({ scope: 'market', type: 'market_became_live', marketId });

    const carried = change.orc !== undefined || pending || image;
    const mustRecompute =
      carried &&
      (runnerList.length !== market.runners.length ||
        runnerList.some((runner, index) => runner.activeOrders !== market.runners[index]?.activeOrders)) &&
      (hasMatched(runnerList) || hasMatched(market.runners));
    put('marketId', marketId);
    put('id', marketId);
    put('runners', runnerList);
    put(
      'marketBalance',
      !mustRecompute && market.marketBalance
        ? market.marketBalance
        : calculateMarketBalance({ runners: runnerList }, { ...settings, hedge: true }),
    );
    if (tv !== undefined) put('totalMatched', tv);
    if (image) put('_internalShouldLoad', false);
    if (runnerActions.length) actions.push(...runnerActions);
    const updated = (added ? { ...next, ...(added as Record<string, unknown>) } : next) as MarketState;
    return { original: market, updated, actions };
  }

  return Object.freeze({
    create,
    update,
    mapMarketOrders,
    calculateMarketBalance,
    calculateExposureAndTrade,
    calculateTrades,
  });
}
