import type { StoredJurisdiction } from '../../session';

/** The source key of the exchange's own score services. */
export const LIVE_SOURCE_EXCHANGE = 'betfair';

/** Exchange event id to an entry keyed by source. */
export type LiveScoreEntry = Readonly<Record<string, unknown>>;
export type LiveScoreMap = Readonly<Record<string, LiveScoreEntry>>;

export interface LiveMarket {
  readonly event?: { readonly id?: string | number | null } | null;
  readonly eventType?: { readonly id?: string | number | null } | null;
}

export interface ScoreRequestContext {
  readonly liveMarkets?: readonly LiveMarket[];
  readonly id?: string | null;
  readonly liveScoresData?: LiveScoreMap;
  readonly exchangeToken: string;
  readonly exchange: StoredJurisdiction;
}

export interface ScoreRequest {
  readonly url: string;
  readonly method: 'GET' | 'POST';
  readonly headers: Record<string, string>;
  readonly body?: string;
}

/** A list result: event id to `{betfair: value}`. A single result: the provider and its results. */
export type ListResult = Record<string, { readonly [LIVE_SOURCE_EXCHANGE]: unknown }>;
export interface SingleResult {
  readonly provider: string;
  readonly results: Record<string, unknown>;
}

export interface ScoreRequestEntry<Result> {
  readonly scopes: readonly string[];
  readonly snapshot?: boolean;
  readonly requestFn: (context: ScoreRequestContext) => ScoreRequest | null;
  readonly responseFn: (data: unknown, context: ScoreRequestContext) => Result | null;
}
