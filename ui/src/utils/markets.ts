export const marketRoutePath = '/market';

// Labels carry no dot: the market id's first "." becomes "_", and the first "_" turns back.
// Market ids ("1.234", "2.345") never hold "_", so the pair round-trips every one of them.
/** Window-label form of a market id. */
export const toLabel = (marketId: string): string => String(marketId).replace('.', '_');

/** The market id a market window label names: the part before its first ":::" (or "::::"). */
export const marketIdFromLabel = (label: string): string => (String(label).split(':::', 1)[0] ?? '').replace('_', '.');

const EVENT_SEPARATORS = [' v ', ' x ', ' - '];

export function splitEventName(name: string): string[] {
  for (const separator of EVENT_SEPARATORS) {
    const parts = name.split(separator);
    if (parts.length === 2) return parts;
  }
  return [name];
}

const RACING_EVENT_TYPES = new Set(['7', '4339']);

interface TitledMarket {
  readonly eventType?: { readonly id?: string | number } | string | number;
  readonly eventTypeId?: string | number;
  readonly marketStartTime?: string | number | Date;
}

function eventTypeOf(market: TitledMarket): string {
  const type = market.eventType;
  if (type !== undefined && typeof type === 'object') return String(type.id ?? '');
  return String(type ?? market.eventTypeId ?? '');
}

/** Racing windows lead with the off time, which names a race better than its venue. */
export function buildMarketWindowTitle(market: TitledMarket, name: string): string {
  if (!RACING_EVENT_TYPES.has(eventTypeOf(market)) || !market.marketStartTime) return name;
  const start = new Date(market.marketStartTime);
  if (Number.isNaN(start.getTime())) return name;
  const time = start.toLocaleTimeString('en-GB', { hour: '2-digit', minute: '2-digit', hour12: false });
  return `${time} ${name}`;
}

export function isMarketLive(market: { status?: string; inplay?: boolean; inPlay?: boolean }): boolean {
  return String(market.status ?? '').toUpperCase() === 'OPEN' && Boolean(market.inplay ?? market.inPlay);
}

interface MatchedMarket {
  readonly totalMatched?: number;
  readonly runners?: readonly { readonly totalMatched?: number }[];
}

/** The market's own total, or the runners' totals when the market carries none. */
export function getTotalMatched(market: MatchedMarket): number {
  if (Number.isFinite(market.totalMatched)) return market.totalMatched as number;
  return (market.runners ?? []).reduce((sum, r) => sum + (Number.isFinite(r.totalMatched) ? (r.totalMatched as number) : 0), 0);
}

interface CatalogueMarket {
  readonly marketId: string;
  readonly runners?: readonly { readonly selectionId: number }[];
}

interface BookMarket {
  readonly marketId: string;
  readonly runners?: readonly { readonly selectionId: number }[];
}

/** Catalogue markets with their book's fields, each runner merged with its book runner. */
export function joinMarketsWithRunners<C extends CatalogueMarket, B extends BookMarket>(catalogue: readonly C[], books: readonly B[]) {
  const byId = new Map(books.map((book) => [book.marketId, book]));
  return catalogue.map((market) => {
    const book = byId.get(market.marketId);
    if (!book) return market;
    const bookRunners = new Map((book.runners ?? []).map((runner) => [runner.selectionId, runner]));
    const runners = (market.runners ?? []).map((runner) => ({ ...runner, ...bookRunners.get(runner.selectionId) }));
    return { ...market, ...book, runners };
  });
}

const sideKind = (side: string) => side.toLowerCase();

export function getSideColor(side: string, strong = false): string {
  const kind = sideKind(side);
  if (kind === 'lay') return strong ? 'bg-red-600' : 'bg-red-400';
  if (kind === 'back') return strong ? 'bg-blue-600' : 'bg-blue-400';
  return 'bg-yellow-400';
}

export function getSideColorOnly(side: string, strong = false): string {
  const kind = sideKind(side);
  if (kind === 'lay') return strong ? 'bg-red-200' : 'bg-red-500';
  if (kind === 'back') return strong ? 'bg-blue-200' : 'bg-blue-500';
  return 'bg-yellow-500';
}
