import { buildMarketWindowTitle } from '../../utils';

export type StatusKey = 'live' | 'open' | 'suspended' | 'closed' | 'unknown';

export const HORSE_RACING = '7';
export const GREYHOUND_RACING = '4339';
export const WIDE_BAR_PX = 520;
export const NARROW_BAR_PX = 400;
export const VIEW_TOGGLE_HIDDEN_PX = 309;
const WARN_BEFORE_MS = 1_800_000;
const PULSE_BEFORE_MS = 300_000;

type Info = Readonly<Record<string, unknown>> | null | undefined;

export const BAR_BACKGROUNDS: Readonly<Record<StatusKey, string | undefined>> = {
  live: 'linear-gradient(90deg, #3f6212, #1a2e05)',
  open: 'linear-gradient(90deg, #0d5c3d, #0b2a1f)',
  suspended: 'linear-gradient(90deg, #7a4405, #2b1803)',
  closed: 'linear-gradient(90deg, #8e2114, #2e0b06)',
  unknown: undefined,
};

export function statusKeyOf(info: Info): StatusKey {
  const status = String(info?.status ?? '').toUpperCase();
  if (status === 'OPEN') return info?.inPlay || info?.inplay ? 'live' : 'open';
  if (status === 'SUSPENDED') return 'suspended';
  if (status === 'CLOSED') return 'closed';
  return 'unknown';
}

export const eventTypeIdOf = (info: Info): string => {
  const type = info?.eventType as { id?: unknown } | undefined;
  return String(type?.id ?? info?.eventTypeId ?? '');
};

/** Greyhounds never trade from the bar; horses only before the off. */
export function showsTradeButton(info: Info): boolean {
  const type = eventTypeIdOf(info);
  if (type === GREYHOUND_RACING) return false;
  return !(type === HORSE_RACING && (info?.inPlay || info?.inplay));
}

const two = (n: number) => String(n).padStart(2, '0');

/** "2d 03:04:05", "03:04:05" or "04:05"; null once the start has passed. */
export function countdownText(msLeft: number): { text: string; warn: boolean; pulse: boolean } | null {
  if (!(msLeft > 0)) return null;
  const total = Math.floor(msLeft / 1000);
  const days = Math.floor(total / 86400);
  const hours = Math.floor((total % 86400) / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const seconds = total % 60;
  const clock = `${two(minutes)}:${two(seconds)}`;
  const text = days > 0 ? `${days}d ${two(hours)}:${clock}` : hours > 0 ? `${two(hours)}:${clock}` : clock;
  return { text, warn: msLeft < WARN_BEFORE_MS, pulse: msLeft < PULSE_BEFORE_MS };
}

export interface EventMarket {
  readonly marketId?: unknown;
  readonly marketName?: unknown;
  readonly marketType?: unknown;
  readonly marketStartTime?: unknown;
  readonly description?: { readonly marketType?: unknown } | null;
  readonly eventType?: { readonly id?: unknown } | null;
}

const typeOf = (market: EventMarket) => String(market.description?.marketType ?? market.marketType ?? '');

/** Favourite market types first, in the favourites' order, then the others by market type. */
export function orderEventMarkets<M extends EventMarket>(markets: readonly M[], favourites: readonly string[]): M[] {
  const rank = (market: M) => {
    const at = favourites.indexOf(typeOf(market));
    return at < 0 ? favourites.length : at;
  };
  return [...markets].sort((a, b) => rank(a) - rank(b) || typeOf(a).localeCompare(typeOf(b)));
}

export const isFavouriteType = (market: EventMarket, favourites: readonly string[]) => favourites.includes(typeOf(market));

/** The market's name, with its start time in front for horse and greyhound racing. */
export function eventMarketLabel(market: EventMarket, eventTypeId: string): string {
  const name = String(market.marketName ?? '');
  const racing = eventTypeId === HORSE_RACING || eventTypeId === GREYHOUND_RACING;
  if (!racing || typeof market.marketStartTime !== 'string') return name;
  const titled = buildMarketWindowTitle({ marketStartTime: market.marketStartTime, eventType: { id: eventTypeId } }, name);
  return name.startsWith(titled.slice(0, 5)) ? name : titled;
}
