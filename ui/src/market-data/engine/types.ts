import type { CurrencySettings } from './numbers';

/** Money at one price: `lay` is what the exchange offers to back (`atb`), `back` what it offers to lay (`atl`). */
export interface PriceLevel {
  readonly lay: number;
  readonly back: number;
  readonly traded: number;
}

export type LadderMap = Readonly<Record<string, PriceLevel>>;

/** One depth level of the best-price ladder: [price, size]. */
export type VirtualLevel = readonly [price: number, size: number];

export interface VirtualBets {
  readonly lay: readonly (VirtualLevel | undefined)[];
  readonly back: readonly (VirtualLevel | undefined)[];
}

export interface Columns {
  readonly lay: number;
  readonly back: number;
  readonly traded: number;
}

export interface SideFractions {
  readonly lay: number;
  readonly back: number;
}

export interface GridEntry {
  readonly price: number;
  readonly size: number;
}

export interface Grid {
  readonly highest: { readonly lay: readonly GridEntry[]; readonly back: readonly GridEntry[] };
  readonly lowest: { readonly lay: readonly GridEntry[]; readonly back: readonly GridEntry[] };
}

export interface PriceSummary {
  readonly highest: Columns;
  readonly secondHighest: Columns;
  readonly lowest: Columns;
  readonly secondLowest: Columns;
  readonly sum: Columns;
  readonly tallest: Columns;
  readonly wom: SideFractions;
  readonly womTotal: SideFractions;
  readonly grid: Grid;
}

export interface Bet {
  readonly betId?: string;
  readonly price?: number;
  readonly size?: number;
  readonly side?: string;
  readonly status?: string;
  readonly persistenceType?: string;
  readonly orderType?: string;
  readonly placedDate?: number | string;
  readonly sizeMatched?: number;
  readonly sizeRemaining?: number;
  readonly sizeLapsed?: number;
  readonly sizeCancelled?: number;
  readonly sizeVoided?: number;
  readonly avgPriceMatched?: number;
  readonly bspLiability?: number;
  readonly regulatorCode?: string;
  readonly customerOrderRef?: string;
  readonly customerStrategyRefs?: string;
  readonly runnerName?: string;
  readonly selectionId?: string;
  readonly _internalToMatch?: number;
  readonly _fullMatched?: boolean;
  readonly _placedDate?: string;
  readonly mirroredFrom?: Bet;
}

/** A follow-up order waiting for its trigger (stop loss, tick offset, fill-or-kill, on suspend). */
export interface PendingItem {
  readonly type: string;
  readonly ref: string;
  readonly customerOrderRef: string;
  readonly parentBetId?: unknown;
  readonly marketId?: string;
  readonly selectionId: string;
  readonly price?: number;
  readonly [field: string]: unknown;
}

export interface PriceOrders {
  readonly back: readonly Bet[];
  readonly lay: readonly Bet[];
  readonly all: readonly Bet[];
  readonly sumSizeRemaining: number;
}

export interface ActiveOrders {
  readonly all: readonly Bet[];
  readonly matched: readonly Bet[];
  readonly unmatched: readonly Bet[];
  readonly pending: readonly PendingItem[];
  readonly unmatchedByPrice: Readonly<Record<string, PriceOrders>>;
  readonly mirrored?: readonly Bet[];
}

export interface HistoryEntry {
  readonly value: number;
  readonly timestamp: number;
}

export interface RunnerState extends PriceSummary {
  readonly id: string;
  readonly selectionId: string;
  readonly marketId?: string;
  readonly state: LadderMap;
  readonly virtualBets: VirtualBets;
  readonly fullState: LadderMap;
  readonly lastTradedHistory: readonly HistoryEntry[];
  readonly lastPriceTraded?: number;
  readonly totalMatched?: number;
  readonly activeOrders: ActiveOrders;
  readonly _firstMatchedBet?: Bet;
  readonly [field: string]: unknown;
}

/** Profit or loss if each selection wins, by selection id. */
export type OutcomeMap = Readonly<Record<string, number>>;

/** Profit or loss if the position were closed at each ladder price (price text). */
export type ExitMap = Readonly<Record<string, number>>;

export interface Trade {
  readonly side: 'lay' | 'back';
  readonly size: number;
  readonly price: number;
  readonly bestPrice: number;
  readonly isValid: true;
}

export interface RunnerBalance {
  readonly exposure: number;
  readonly stakeLiability: number;
  readonly runnerBalance: number;
  readonly runnerPnL: number | undefined;
  readonly trade: Trade | null;
}

export interface MarketBalance {
  readonly byRunner: Readonly<Record<string, RunnerBalance>>;
  /** What closing every position at the best prices would lock in. */
  readonly profit: number;
  /** Whether there is a position to close. */
  readonly cashout: boolean;
  readonly marketPnL: OutcomeMap;
}

export interface MarketState {
  readonly marketId: string;
  readonly id: string;
  readonly runners: readonly RunnerState[];
  readonly marketBalance: MarketBalance;
  readonly totalMatched?: number;
  readonly _internalShouldLoad: boolean;
  readonly status?: string;
  readonly inPlay?: boolean;
  readonly inplay?: boolean;
  readonly [field: string]: unknown;
}

export interface EngineAction {
  readonly scope: 'market' | 'runner';
  readonly type: string;
  readonly marketId: string;
  readonly selectionId?: string;
  readonly fromValue?: unknown;
  readonly toValue?: unknown;
  readonly isFullMatch?: boolean;
  readonly bet?: unknown;
  readonly [field: string]: unknown;
}

export interface EngineSettings extends CurrencySettings {
  readonly betCommission?: number;
  readonly discountRate?: number;
  readonly marketGlobal?: { readonly tradingSharkMode?: boolean; readonly [key: string]: unknown };
  readonly global?: { readonly betCommission?: number; readonly [key: string]: unknown };
  readonly [key: string]: unknown;
}

export interface WatcherResult {
  readonly type: string;
  readonly property?: string;
  readonly [field: string]: unknown;
}

export type Watcher = (
  updated: RunnerState,
  original: RunnerState,
  marketChange: Change,
  settings: EngineSettings,
) => WatcherResult | void | undefined | null;

/** A change as received: a stream `mc`/`oc` item, a runner item, or a REST book or catalogue. */
export type Change = Readonly<Record<string, unknown>>;
