import { CHART_DATA_HOST, DOWNLOAD_PAGES, EXCHANGE_DOMAINS, PRODUCT_WEBSITE } from './exchangeConfig';
import type { StoredJurisdiction } from './jurisdiction';
import { INTERNATIONAL } from './jurisdictionTable';

/** The exchange's runner-information chart action; callers append their query. */
export const runnerInfoChartUrl = `https://${CHART_DATA_HOST}/LoadRunnerInfoChartAction/`;

const inDomain = (host: string, domain: string) => host === domain || host.endsWith(`.${domain}`);

function parseUrl(text: string): URL | null {
  try {
    return new URL(text);
  } catch {
    return null;
  }
}

/** The navigation menu of the jurisdiction's API host. */
export function buildNavigationMenuUrl(baseUrl: string, locale = 'en'): string {
  return `${baseUrl}/exchange/betting/rest/v1/${locale}/navigation/menu.json`;
}

/** Scores and broadcast flags of events, beside the jurisdiction's in-play timeline service. */
export function buildScoresUrl(row: StoredJurisdiction, eventIds: readonly (string | number)[], locale = 'en_GB'): string {
  const timelines = new URL(row.footballScoresUrl || INTERNATIONAL.footballScoresUrl);
  const folder = timelines.pathname.slice(0, timelines.pathname.lastIndexOf('/'));
  const query = new URLSearchParams([
    ['alt', 'json'],
    ['regionCode', 'UK'],
    ['locale', locale],
    ['eventIds', eventIds.join(',')],
  ]);
  return `${timelines.origin}${folder}/scoresAndBroadcast?${query.toString()}`;
}

/** The exchange's video player page for one event. */
export function buildLiveVideoPlayerUrl(row: StoredJurisdiction, eventId: string | number): string {
  const { origin } = new URL(row.liveVideoUrl || INTERNATIONAL.liveVideoUrl);
  return `${origin}/GetPlayer.do?popup=true&allowPopup=false&eID=${encodeURIComponent(String(eventId))}&tr=1`;
}

/**
 * A video link taken only when it is on the same exchange domain (main or Brazilian) as the
 * jurisdiction's own player, rewritten to https without credentials; null otherwise.
 */
export function parseLiveVideoUrl(text: unknown, row: StoredJurisdiction): string | null {
  if (typeof text !== 'string' || text === '') return null;
  const link = parseUrl(text);
  const player = parseUrl(row.liveVideoUrl || INTERNATIONAL.liveVideoUrl);
  if (!link || !player || (link.protocol !== 'http:' && link.protocol !== 'https:')) return null;
  const domain = [EXCHANGE_DOMAINS.main, EXCHANGE_DOMAINS.brazil].find((d) => inDomain(player.hostname, d));
  if (!domain || !inDomain(link.hostname, domain)) return null;
  link.username = '';
  link.password = '';
  link.protocol = 'https:';
  return link.href;
}

/** The product's promotions page, tagged with where the user came from. */
export function buildPromotionsUrl(medium = 'app', language = 'en'): string {
  const page = language.startsWith('pt') ? 'pt/promotions' : 'promotions';
  const query = new URLSearchParams([
    ['utm_source', 'desktop_app'],
    ['utm_medium', medium],
    ['utm_campaign', 'promotions'],
  ]);
  return `${PRODUCT_WEBSITE}/${page}?${query.toString()}`;
}

/** The download page for the system the user-agent text names. */
export function downloadPageUrl(userAgent: string): string {
  if (/Windows/i.test(userAgent)) return DOWNLOAD_PAGES.windows;
  if (/Mac OS|Macintosh/i.test(userAgent)) return DOWNLOAD_PAGES.mac;
  return DOWNLOAD_PAGES.other;
}
