import type { MarketEngines } from '../engine/engines';
import type { ExposureAndTrade, TradesSummary } from '../engine/markets';
import type { Bet, EngineSettings, ExitMap, MarketBalance, MarketState, OutcomeMap, PendingItem, RunnerState } from '../engine/types';

export interface MarketCommission {
  /** The user's commission setting. */
  readonly betCommission: number;
  /** The account's discount on commission, when the account told it. */
  readonly discountRate: number;
  /** Whether the exit figures take commission off. */
  readonly includeExchangeCommission: boolean;
}

export interface MarketBets {
  readonly unMatchedBets: readonly Bet[];
  readonly matchedBets: readonly Bet[];
  readonly pendingBets: readonly PendingItem[];
  readonly matchedBack: readonly Bet[];
  readonly matchedLay: readonly Bet[];
  readonly unMatchedBack: readonly Bet[];
  readonly unMatchedLay: readonly Bet[];
}

export interface MarketFigures {
  readonly marketExitPnL: Readonly<Record<string, ExitMap | 0>>;
  readonly marketPnL: OutcomeMap;
  readonly marketBalance: MarketBalance;
  readonly marketTrade: Readonly<Record<string, ExposureAndTrade>>;
  readonly marketTradeWithShark: Readonly<Record<string, ExposureAndTrade>>;
  readonly tradesValue: TradesSummary;
  readonly trades: readonly (ExposureAndTrade & { readonly selectionId: string })[];
}

const isBack = (bet: Bet) => String(bet.side).toUpperCase() === 'BACK';

export function marketBets(runners: readonly RunnerState[]): MarketBets {
  const unMatchedBets: Bet[] = [];
  const matchedBets: Bet[] = [];
  const pendingBets: PendingItem[] = [];
  for (const runner of runners) {
    unMatchedBets.push(...(runner.activeOrders?.unmatched ?? []));
    matchedBets.push(...(runner.activeOrders?.matched ?? []));
    pendingBets.push(...(runner.activeOrders?.pending ?? []));
  }
  return {
    unMatchedBets,
    matchedBets,
    pendingBets,
    matchedBack: matchedBets.filter(isBack),
    matchedLay: matchedBets.filter((bet) => !isBack(bet)),
    unMatchedBack: unMatchedBets.filter(isBack),
    unMatchedLay: unMatchedBets.filter((bet) => !isBack(bet)),
  };
}

/** What the market views draw of the user's position: exit P&L per price, balance, outcomes, trades. */
export function marketFigures(engines: MarketEngines, market: MarketState, settings: EngineSettings, commission: MarketCommission): MarketFigures {
  const { betCommission, discountRate, includeExchangeCommission } = commission;
  const marketExitPnL = engines.pnl.calculateMarketExitPnL(market, {
    ...settings,
    hedge: true,
    betCommission: includeExchangeCommission ? betCommission : 0,
    discountRate,
  });
  const marketPnL = engines.pnl.calculatePnL(engines.markets.mapMarketOrders(market), { betCommission, discountRate });
  const marketBalance = engines.markets.calculateMarketBalance(market, { betCommission, discountRate, hedge: true });
  const plain = { ...settings, marketGlobal: { ...settings.marketGlobal, tradingSharkMode: false } };
  const marketTrade = engines.markets.calculateExposureAndTrade(market, plain);
  const marketTradeWithShark = engines.markets.calculateExposureAndTrade(market, settings);
  const tradesValue = engines.markets.calculateTrades({ marketTrade, marketBalance, marketPnL });
  const trades = Object.entries(marketTrade)
    .filter(([, entry]) => entry.trade?.isValid)
    .map(([selectionId, entry]) => ({ ...entry, selectionId }));
  return { marketExitPnL, marketPnL, marketBalance, marketTrade, marketTradeWithShark, tradesValue, trades };
}

const INFO_LEFT_OUT = new Set(['runners', 'marketBalance', 'totalMatched', '_updateCount']);

/** The market's own fields, without runners and figures, with the runner count. */
export function marketInfoOf(market: MarketState): Readonly<Record<string, unknown>> {
  const info: Record<string, unknown> = {};
  for (const key in market) if (!INFO_LEFT_OUT.has(key)) info[key] = market[key];
  info.runnersCount = market.runners?.length ?? 0;
  return Object.freeze(info);
}

/** Equal to a depth of three, so an unchanged market keeps its info object. */
export function equalToDepth(a: unknown, b: unknown, depth = 3): boolean {
  if (Object.is(a, b)) return true;
  if (depth === 0 || a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return false;
  const keysA = Object.keys(a);
  if (keysA.length !== Object.keys(b).length) return false;
  return keysA.every((key) => equalToDepth((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key], depth - 1));
}
