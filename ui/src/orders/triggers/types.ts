export type TriggerType = 'stop_loss' | 'tick_offset' | 'fill_kill';
export type TriggerStatus = 'WAITING_PARENT' | 'WAITING_MATCH' | 'WATCHING' | 'TRIGGERED' | 'PLACED' | 'CANCELLED' | 'FAILED';

export const LIVE_STATUSES: readonly TriggerStatus[] = ['WAITING_PARENT', 'WAITING_MATCH', 'WATCHING', 'TRIGGERED'];
export const isLive = (status: TriggerStatus) => LIVE_STATUSES.includes(status);

export interface PendingBet {
  readonly id: string;
  readonly type: TriggerType;
  readonly status: TriggerStatus;
  readonly marketId: string;
  readonly selectionId: number;
  readonly parentRef: string;
  readonly parentBetId: string | null;
  readonly parentSide: 'BACK' | 'LAY';
  readonly parentPlacedPrice: number | null;
  readonly parentPrice: number | null;
  readonly parentSizeMatched: number;
  readonly parentSizeHedged: number;
  /** The parent has nothing left to match: a fill-or-kill has nothing to cancel. */
  readonly parentComplete: boolean;
  readonly targetPrice: number | null;
  readonly _targetPriceKey: string | null;
  readonly tickDistance: number;
  readonly size: number;
  readonly side: 'BACK' | 'LAY';
  readonly orderType: string;
  readonly persistenceType: string;
  readonly betDelay: number;
  readonly betDelayModels: readonly string[] | undefined;
  readonly hedge: boolean;
  readonly isSuspended: boolean;
  readonly awaitingReplacement: boolean;
  readonly error: string | null;
  readonly createdAt: number;
  readonly terminatedAt: number | null;
  readonly displayableSince: number;
  readonly displayableUntil: number | null;
  readonly lastVisibleStatus: TriggerStatus;
  readonly fillKillTimerId: unknown;
  readonly _graceTimerId: unknown;
  readonly _fillKillRetries: number;
}

export const priceKey = (price: number | string | null | undefined): string | null =>
  price === null || price === undefined || price === '' || !Number.isFinite(Number(price)) ? null : Number(price).toFixed(2);
