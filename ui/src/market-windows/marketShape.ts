// The few market fields the window manager reads, whichever record they come on.
export interface WindowMarket {
  readonly marketId?: string | number;
  readonly id?: string | number;
  readonly marketName?: string;
  readonly name?: string;
  readonly eventName?: string;
  readonly event?: { readonly id?: string | number; readonly name?: string } | null;
  readonly eventId?: string | number;
  readonly eventType?: { readonly id?: string | number } | string | number;
  readonly eventTypeId?: string | number;
  readonly marketType?: string;
  readonly description?: { readonly marketType?: string } | null;
  readonly competition?: { readonly name?: string } | null;
  readonly marketStartTime?: string | number | Date;
  readonly status?: string;
  readonly runners?: ReadonlyArray<{
    readonly selectionId: number | string;
    readonly sortPriority?: number | null;
    readonly runnerName?: string | null;
  }>;
}

const text = (value: unknown) => (value === null || value === undefined ? '' : String(value));

export const marketIdOf = (market: WindowMarket | null | undefined): string => text(market?.marketId ?? market?.id);

export const marketNameOf = (market: WindowMarket): string => text(market.marketName ?? market.name);

export const eventNameOf = (market: WindowMarket): string => text(market.event?.name ?? market.eventName);

export function eventTypeIdOf(market: WindowMarket): string {
  const type = market.eventType;
  if (type !== null && typeof type === 'object') return text(type.id);
  return text(type ?? market.eventTypeId);
}

export const marketTypeOf = (market: WindowMarket): string => text(market.description?.marketType ?? market.marketType);

/** Event ids as trimmed text; "", "undefined" and "null" are no id. */
export function normaliseEventId(value: unknown): string {
  const id = text(value).trim();
  return id === 'undefined' || id === 'null' ? '' : id;
}

export const eventIdOf = (market: WindowMarket | null | undefined): string =>
  normaliseEventId(market?.event?.id ?? market?.eventId);
