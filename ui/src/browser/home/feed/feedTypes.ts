/** A main market of the feed: a catalogue entry with its book joined in. */
export interface FeedMarket {
  readonly marketId: string;
  readonly marketName?: string;
  readonly marketStartTime?: string;
  readonly totalMatched?: number;
  readonly status?: string;
  readonly inplay?: boolean;
  readonly inPlayOnly?: boolean;
  readonly turnInPlayEnabled?: boolean;
  readonly startsOnOtherDay?: boolean;
  readonly event?: {
    readonly id?: string | number;
    readonly name?: string;
    readonly countryCode?: string;
    readonly venue?: string;
    readonly openDate?: string;
  };
  readonly eventType?: { readonly id?: string | number };
  readonly competition?: { readonly id?: string | number; readonly name?: string };
  readonly description?: { readonly marketType?: string };
  readonly marketType?: string;
  readonly runners?: readonly FeedRunner[];
  readonly [member: string]: unknown;
}

export interface FeedRunner {
  readonly selectionId: number;
  readonly runnerName?: string;
  readonly lastPriceTraded?: number;
  readonly [member: string]: unknown;
}

export interface RacingVenue {
  readonly name: string;
  readonly events: readonly FeedMarket[];
}

export interface RacingCountry {
  readonly country: string;
  readonly venues: readonly RacingVenue[];
}

export type RacingMarkets = Readonly<Record<'7' | '4339', readonly RacingCountry[]>>;

export interface FeedError {
  readonly message: string;
  readonly code: string | null;
}

/** What the feed asks of the market request service. */
export interface FeedRequests {
  getLiveFavMarkets(args: { sportIds: string[]; startTime: string; endTime: string }): Promise<unknown>;
  getInPlayEnabledFavMarkets(args: { sportIds: string[]; startTime: string; endTime: string }): Promise<unknown>;
  fetchRunnersInfo(args: { marketIds: readonly string[] }): Promise<unknown>;
}

export const EMPTY_RACING: RacingMarkets = Object.freeze({ 7: [], 4339: [] });
