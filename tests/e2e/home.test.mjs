// The home market browser against the fake exchange, driven as a user would: after a form
// login the home lists the day's events of the fake, the search box finds one, the race card
// groups the races by country and venue, the competition tree opens a country's single
// competition by itself, and a click on an event's market opens its market window.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { captureWindow } from './screenshot.mjs';
import { acceptTerms } from './terms.mjs';
import { waitUntil } from './waiting.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

const APP_KEY = 'e2e-home-app-key';
const USER = 'e2e-home-trader';
const PASSWORD = 'home-pass';

// Times on the local calendar day the app shows first, whatever the hour the suite runs.
const today = new Date();
const todayAt = (hours, minutes = 0) =>
  new Date(today.getFullYear(), today.getMonth(), today.getDate(), hours, minutes).toISOString();

const runner = (selectionId, runnerName, back, lay, traded = []) => ({
  selectionId, runnerName, handicap: 0, status: 'ACTIVE', availableToBack: [[back, 100]], availableToLay: [[lay, 100]],
  tradedVolume: traded, lastPriceTraded: back,
});
const football = (marketId, eventId, name, competition, country, start, extra = {}) => ({
  marketId, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', inPlay: false, marketStartTime: start,
  event: { id: eventId, name, countryCode: country, timezone: 'Europe/London' },
  eventType: { id: '1', name: 'Soccer' }, competition,
  runners: [runner(101, name.split(' v ')[0], 1.8, 1.82, [[1.8, 150000]]), runner(102, name.split(' v ')[1], 4.5, 4.6), runner(103, 'The Draw', 3.6, 3.65)],
  ...extra,
});
const race = (marketId, eventId, venue, country, start) => ({
  marketId, marketName: 'R1 1m Hcap', marketType: 'WIN', status: 'OPEN', inPlay: false, marketStartTime: start,
  event: { id: eventId, name: `${venue} ${start.slice(11, 16)}`, countryCode: country, timezone: 'Europe/London', venue },
  eventType: { id: '7', name: 'Horse Racing' }, competition: { id: '', name: '' },
  runners: [runner(201, 'Swift Arrow', 3.0, 3.1, [[3.0, 420]]), runner(202, 'Night Hawk', 5.0, 5.2)],
});

const PREMIER = { id: '10932509', name: 'Premier Test League' };
const LIGA = { id: '117', name: 'Liga Test' };
const ARSENAL = '30000101';
const CHELSEA_MARKET = '1.300000101';
const EVERTON = '30000201';
const MARKETS = [
  football(CHELSEA_MARKET, ARSENAL, 'Arsenal v Chelsea', PREMIER, 'GB', todayAt(23, 0)),
  { ...football('1.300000102', ARSENAL, 'Arsenal v Chelsea', PREMIER, 'GB', todayAt(23, 0)), marketName: 'Over/Under 2.5 Goals', marketType: 'OVER_UNDER_25' },
  // In play, with live video in the fake's scores-and-broadcast document.
  football('1.300000201', EVERTON, 'Everton v Fulham', PREMIER, 'GB', todayAt(23, 30), { inPlay: true }),
  football('1.300000301', '30000301', 'Sevilla v Betis', LIGA, 'ES', todayAt(22, 45)),
  race('1.400000001', '40000001', 'Ascot', 'GB', todayAt(23, 40)),
  race('1.400000002', '40000001', 'Ascot', 'GB', todayAt(23, 5)),
  race('1.400000003', '40000002', 'Kempton', 'GB', todayAt(23, 20)),
  race('1.400000004', '40000003', 'Naas', 'IE', todayAt(23, 10)),
];

let fake;
let session;

const testIds = (prefix) =>
  session.execute(`return [...document.querySelectorAll('[data-testid^="${prefix}"]')].map((e) => e.dataset.testid);`);
const waitShown = (testId) =>
  session.waitFor(`const e = document.querySelector('[data-testid="${testId}"]'); return !!e && e.getClientRects().length > 0;`, { timeoutMs: 20000 });
const labels = () => session.executeAsync(inPage(`return (await bridge.invoke('plugin:window|get_all_windows')).sort();`));

before(async () => {
  fake = await startFakeExchange(
    {
      lifetimeMs: 280000,
      credentials: { appKey: APP_KEY, session: 'e2e-home-token', username: USER, password: PASSWORD },
      markets: MARKETS,
      sportsData: { broadcasts: [{ eventId: Number(EVERTON), broadcasts: { isLiveVideoAvailable: true } }, { eventId: Number(ARSENAL), broadcasts: { isLiveVideoAvailable: true } }] },
      account: { funds: { availableToBetBalance: 500 }, details: { currencyCode: 'GBP', countryCode: 'GB' } },
    },
    { withCa: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.session;`);
  await acceptTerms(session);
  await session.executeAsync(inPage(`await bridge.invoke('plugin:window|set_size', { value: { width: 900, height: 760 } });`));
  await waitShown('entry-page');
  const row = await session.execute(
    `return window.__KELVARIN_TEST__.session.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' });`,
  );
  await session.execute(`window.__KELVARIN_TEST__.session.updateCoreState({ exchange: arguments[0], appKey: arguments[0].appKey });`, [row]);
  await session.waitFor(`return document.querySelector('[data-testid="exchange-select"]').textContent.includes('Loopback');`);
  await session.click('[data-testid="kelvarin-seam-link"]');
  await waitShown('username');
});

after(async () => {
  try {
    await session?.stop();
  } finally {
    await fake?.stop();
  }
});

test('after a form login the home lists the fake\'s football of the day by competition', async () => {
  await session.typeInto('[data-testid="username"]', USER);
  await session.typeInto('[data-testid="password"]', PASSWORD);
  await session.click('[data-testid="login-button"]');
  await waitShown('home-page');
  await waitShown(`home-football-row-${ARSENAL}`);
  await waitShown('home-football-row-30000301');
  const chips = (await testIds('favourite-sport-')).filter((id) => !id.includes('remove'));
  assert.deepEqual(chips, ['favourite-sport-1', 'favourite-sport-2', 'favourite-sport-7'], 'football, tennis and horse racing for a new user');
  // Earliest competition first: the Spanish match starts before the first English one.
  assert.deepEqual(await testIds('home-competition-'), [`home-competition-${LIGA.id}`, `home-competition-${PREMIER.id}`]);
  assert.deepEqual(await testIds('home-football-row-'), ['home-football-row-30000301', `home-football-row-${ARSENAL}`, 'home-football-row-30000201']);
  const prices = await session.execute(
    `return [...document.querySelector('[data-testid="home-football-row-${ARSENAL}"]').querySelectorAll('.font-mono')].map((e) => e.textContent);`,
  );
  assert.deepEqual(prices, ['1.80', '3.60', '4.50'], 'home, draw, away last traded prices');
  // Live video is shown for the event in play only, though the fake offers it for both.
  await waitShown(`home-live-video-${EVERTON}`);
  assert.deepEqual(await testIds('home-live-video-'), [`home-live-video-${EVERTON}`]);
  await captureWindow(session, 'home-events-feed');
});

test('the search box finds an event as it is typed', async () => {
  await session.click('[data-testid="home-search-input"]');
  await session.command('POST', `/element/${await session.element('[data-testid="home-search-input"]')}/value`, { text: 'everton' });
  await waitUntil(() => testIds('home-football-row-'), (ids) => ids.length === 1, 'one search result');
  assert.deepEqual(await testIds('home-football-row-'), ['home-football-row-30000201']);
  await captureWindow(session, 'home-search-results');
  await session.click('[data-testid="home-search-clear"]');
  await waitUntil(() => testIds('home-football-row-'), (ids) => ids.length === 3, 'every event again');
});

test('the race card groups the fake\'s races by country and venue', async () => {
  await session.click('[data-testid="favourite-sport-7"]');
  await waitShown('racing-view');
  assert.deepEqual(await testIds('racing-country-'), ['racing-country-scroller', 'racing-country-GB', 'racing-country-IE']);
  assert.deepEqual(await testIds('racing-venue-'), ['racing-venue-Ascot', 'racing-venue-Kempton']);
  const ascot = await session.execute(
    `return [...document.querySelectorAll('[data-testid="racing-venue-Ascot"] [data-testid^="racing-race-"]')].map((e) => e.dataset.testid);`,
  );
  assert.deepEqual(ascot, ['racing-race-1.400000002', 'racing-race-1.400000001'], 'races in start order');
  assert.equal(await session.execute(`return document.querySelector('[data-testid="home-search-input"]');`), null, 'no search box for racing');
  await captureWindow(session, 'home-racing');
  await session.click('[data-testid="racing-country-IE"]');
  await waitUntil(() => testIds('racing-venue-'), (ids) => ids.join() === 'racing-venue-Naas', 'the Irish venue');
});

test('the competition tree opens the single competition of a country by itself', async () => {
  await session.click('[data-testid="favourite-sport-1"]');
  await session.click('[data-testid="home-view-grid"]');
  await waitShown('competition-tree');
  assert.deepEqual(await testIds('tree-country-'), ['tree-country-ES', 'tree-country-GB']);
  await session.click('[data-testid="tree-country-GB"]');
  await waitShown(`tree-competition-${PREMIER.id}`);
  await waitShown(`tree-event-${CHELSEA_MARKET}`);
  await session.click(`[data-testid="tree-event-${CHELSEA_MARKET}"]`);
  await waitShown('tree-market-1.300000102');
  assert.deepEqual(
    (await testIds('tree-market-')).sort(),
    [`tree-market-${CHELSEA_MARKET}`, 'tree-market-1.300000102'],
  );
  await captureWindow(session, 'home-competition-tree');
  await session.click('[data-testid="home-view-list"]');
  await waitShown(`home-football-row-${ARSENAL}`);
});

test('a click on an event\'s market opens its market window', async () => {
  await session.click(`[data-testid="home-football-event-${ARSENAL}"]`);
  await waitShown(`home-event-market-${CHELSEA_MARKET}`);
  await waitShown('home-event-market-1.300000102');
  await session.click(`[data-testid="home-event-market-${CHELSEA_MARKET}"]`);
  const label = `${CHELSEA_MARKET.replace('.', '_')}:::marketView`;
  await waitUntil(labels, (list) => list.includes(label), 'the market view window');
  const title = await session.executeAsync(inPage(`return bridge.invoke('plugin:window|title', { label: '${label}' });`));
  assert.equal(title, 'Arsenal v Chelsea - Match Odds');
});
