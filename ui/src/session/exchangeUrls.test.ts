import { describe, expect, it } from 'vitest';
import { DOWNLOAD_PAGES, PRODUCT_WEBSITE } from './exchangeConfig';
import {
  buildLiveVideoPlayerUrl, buildNavigationMenuUrl, buildPromotionsUrl, buildScoresUrl, downloadPageUrl, parseLiveVideoUrl,
  runnerInfoChartUrl,
} from './exchangeUrls';
import type { StoredJurisdiction } from './jurisdiction';
import { findJurisdiction, INTERNATIONAL, jurisdictionTable } from './jurisdictionTable';

const BRASIL = findJurisdiction('Brasil')!;
const ITALY = findJurisdiction('Italy')!;

describe('buildNavigationMenuUrl', () => {
  it.each([
    ['https://api.example', undefined, 'https://api.example/exchange/betting/rest/v1/en/navigation/menu.json'],
    ['https://api.example', 'pt', 'https://api.example/exchange/betting/rest/v1/pt/navigation/menu.json'],
  ])('%s with locale %s', (base, locale, want) => {
    expect(buildNavigationMenuUrl(base, locale)).toBe(want);
  });
});

describe('buildScoresUrl', () => {
  it.each(jurisdictionTable.map((row) => [row.name, row] as const))('%s: beside its in-play timelines', (_, row) => {
    const timelines = new URL(row.footballScoresUrl);
    expect(buildScoresUrl(row, ['1', '2'])).toBe(
      `${timelines.origin}/inplayservice/v1/scoresAndBroadcast?alt=json&regionCode=UK&locale=en_GB&eventIds=1%2C2`,
    );
  });

  it('takes the locale given and falls back to the international service', () => {
    const row: StoredJurisdiction = { name: 'Custom' };
    const url = new URL(buildScoresUrl(row, [7], 'pt_BR'));
    expect(url.origin).toBe(new URL(INTERNATIONAL.footballScoresUrl).origin);
    expect([...url.searchParams]).toEqual([['alt', 'json'], ['regionCode', 'UK'], ['locale', 'pt_BR'], ['eventIds', '7']]);
  });
});

describe('buildLiveVideoPlayerUrl', () => {
  it.each([
    [INTERNATIONAL, '32', 'eID=32&tr=1'],
    [BRASIL, 'a b&c', 'eID=a%20b%26c&tr=1'],
    [{ name: 'Custom' }, 5, 'eID=5&tr=1'],
  ])('%#: the player of the row, the event id encoded', (row, eventId, tail) => {
    const player = new URL((row as StoredJurisdiction).liveVideoUrl || INTERNATIONAL.liveVideoUrl).origin;
    expect(buildLiveVideoPlayerUrl(row, eventId)).toBe(`${player}/GetPlayer.do?popup=true&allowPopup=false&${tail}`);
  });
});

describe('parseLiveVideoUrl', () => {
  it.each([
    ['a main-domain link for a main-domain player', 'http://user:pw@video.betfair.com/x?e=1', ITALY, 'https://video.betfair.com/x?e=1'],
    ['the main domain itself', 'https://betfair.com/p', INTERNATIONAL, 'https://betfair.com/p'],
    ['a Brazilian link for a Brazilian player', 'https://a.b.betfair.bet.br/v', BRASIL, 'https://a.b.betfair.bet.br/v'],
    ['a Brazilian link for a main-domain player', 'https://video.betfair.bet.br/v', ITALY, null],
    ['a main-domain link for a Brazilian player', 'https://video.betfair.com/v', BRASIL, null],
    ['another scheme', 'ftp://video.betfair.com/v', INTERNATIONAL, null],
    ['a look-alike host', 'https://evilbetfair.com/v', INTERNATIONAL, null],
    ['a player outside both domains', 'https://video.betfair.com/v', { name: 'X', liveVideoUrl: 'https://video.example/player' }, null],
    ['an empty text', '', INTERNATIONAL, null],
    ['not a URL', 'not a url', INTERNATIONAL, null],
    ['not a text', 42, INTERNATIONAL, null],
  ])('%s', (_, text, row, want) => {
    expect(parseLiveVideoUrl(text, row)).toBe(want);
  });
});

describe('the fixed links', () => {
  it.each([
    [undefined, undefined, `${PRODUCT_WEBSITE}/promotions?utm_source=desktop_app&utm_medium=app&utm_campaign=promotions`],
    ['navbar', 'pt-BR', `${PRODUCT_WEBSITE}/pt/promotions?utm_source=desktop_app&utm_medium=navbar&utm_campaign=promotions`],
    ['navbar', 'es', `${PRODUCT_WEBSITE}/promotions?utm_source=desktop_app&utm_medium=navbar&utm_campaign=promotions`],
  ])('promotions with medium %s and language %s', (medium, language, want) => {
    expect(buildPromotionsUrl(medium, language)).toBe(want);
  });

  it.each([
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', DOWNLOAD_PAGES.windows],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', DOWNLOAD_PAGES.mac],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', DOWNLOAD_PAGES.other],
  ])('the download page for %s', (agent, want) => {
    expect(downloadPageUrl(agent)).toBe(want);
  });

  it('runner charts come from the chart action', () => {
    expect(new URL(runnerInfoChartUrl).pathname).toBe('/LoadRunnerInfoChartAction/');
  });
});
