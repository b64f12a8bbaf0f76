import type { StoredJurisdiction } from '../session';

/** The live-data feed: its mapping list and its logo records. */
export const FEED_BASE = 'https://feed.kelvarin.app/k7Qm2Xv9Lp4Rt8Wn3Yb6Hc1Zd5F';

/** The feed's address for a session's site; a test build's loopback site serves it under "/feed". */
export function feedBase(exchange: StoredJurisdiction | null | undefined): string {
  if (__KELVARIN_TEST_BUILD__ && exchange?.name === 'Loopback' && exchange.baseUrl) return `${exchange.baseUrl}/feed`;
  return FEED_BASE;
}
