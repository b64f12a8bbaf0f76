// The market header and the grid of a fake football market in the real executable of a test
// build: the header shows the exchange's score for the event, and the grid's dutching places
// one back bet per chosen runner with the stakes that return the same whichever of them wins,
// as the fake's request log shows. Both are captured.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { captureWindow } from './screenshot.mjs';
import { acceptTerms } from './terms.mjs';
import { waitUntil } from './waiting.mjs';
import { startKelvarin } from './webdriver.mjs';

const APP_KEY = 'e2e-grid-app-key';
const TOKEN = 'e2e-grid-token-5d2e';
const MARKET = '1.200806950';
const EVENT = '30000050';
const HOME = 47972;
const AWAY = 47973;
const DRAW = 58805;
const hook = 'window.__KELVARIN_TEST__';

const runner = (selectionId, runnerName, availableToBack, availableToLay) => ({
  selectionId, runnerName, handicap: 0, status: 'ACTIVE', availableToBack, availableToLay,
});
const points = (start, values) => values.map((value, i) => ({ timestamp: start + i * 60000, value, volume: 100 * i }));

let fake;
let session;

const type = (testId, text) => session.typeInto(`[data-testid="${testId}"]`, text);
const click = (testId) => session.click(`[data-testid="${testId}"]`);
const textOf = (testId) => session.execute(`const e = document.querySelector('[data-testid="${testId}"]'); return e && e.textContent;`);

const placements = () =>
  fake.requests()
    .filter((r) => r.target === '/exchange/betting/json-rpc/v1' && r.body.includes('SportsAPING/v1.0/placeOrders'))
    .map((r) => JSON.parse(r.body).params);

before(async () => {
  const start = Date.now() - 10 * 60000;
  fake = await startFakeExchange(
    {
      lifetimeMs: 170000,
      credentials: { appKey: APP_KEY, session: TOKEN },
      markets: [{
        marketId: MARKET, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', inPlay: true,
        marketStartTime: '2030-01-01T12:00:00.000Z', betDelay: 5,
        event: { id: EVENT, name: 'Arsenal v Chelsea', countryCode: 'GB', timezone: 'Europe/London' },
        eventType: { id: '1', name: 'Soccer' }, competition: { id: '10932509', name: 'English Premier League' },
        runners: [
          runner(HOME, 'Arsenal', [[3.0, 150], [2.96, 80]], [[3.05, 120], [3.15, 60]]),
          runner(AWAY, 'Chelsea', [[4.0, 150], [3.95, 80]], [[4.1, 120], [4.2, 60]]),
          runner(DRAW, 'The Draw', [[6.0, 150], [5.9, 80]], [[6.2, 120], [6.4, 60]]),
        ],
      }],
      sportsData: {
        eventTimelines: [{
          eventId: Number(EVENT), eventTypeId: 1, status: 'IN_PLAY', inPlayMatchStatus: 'SecondHalf', elapsedRegularTime: 63, elapsedAddedTime: 0,
          score: { home: { name: 'Arsenal', score: '2', numberOfRedCards: 0 }, away: { name: 'Chelsea', score: '1', numberOfRedCards: 1 } },
          updateDetails: [
            { updateId: 11, team: 'home', elapsedRegularTime: 12, updateType: 'Goal' },
            { updateId: 23, team: 'away', elapsedRegularTime: 30, updateType: 'Goal' },
            { updateId: 31, team: 'away', elapsedRegularTime: 41, updateType: 'RedCard' },
            { updateId: 40, team: 'home', elapsedRegularTime: 58, updateType: 'Goal' },
          ],
        }],
        runnerCharts: [
          { marketId: MARKET, selectionId: String(HOME), points: points(start, [3.4, 3.3, 3.2, 3.1, 3.0]) },
          { marketId: MARKET, selectionId: String(AWAY), points: points(start, [3.6, 3.8, 3.9, 4.0, 4.0]) },
          { marketId: MARKET, selectionId: String(DRAW), points: points(start, [5.0, 5.4, 5.8, 6.0, 6.0]) },
        ],
      },
    },
    { withCa: true, requestLog: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return ${hook} && ${hook}.session !== undefined && ${hook}.settings !== undefined;`);
  await acceptTerms(session);
  await session.execute(`${hook}.settings.updateSettings('global.undockMode', false);`);
  const row = await session.execute(
    `return { ...${hook}.session.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' }),
              streamPort: '${fake.ready.streamPort}' };`,
  );
  await session.execute(
    `${hook}.session.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: 'e2e-vendor', appKey: '${APP_KEY}', exchange: arguments[0] });`,
    [row],
  );
  await session.waitFor(`return ${hook}.session.core().isLoggedIn && !!${hook}.orders && !!${hook}.orders.betService();`);
  await session.execute(`${hook}.marketData.openEmpty('${MARKET}');`);
  await session.waitFor(`
    const market = ${hook}.marketData.snapshot()['${MARKET}'];
    return !!market && Object.keys(market.runners || {}).length === 3;`);
  await session.execute(
    `${hook}.browser.setLiveScoreInputs({ ownTarget: { eventId: '${EVENT}', eventTypeId: '1' }, liveMarkets: [{ event: { id: '${EVENT}' }, eventType: { id: '1' } }] });`,
  );
  await session.waitFor(`return !!${hook}.browser.livescores()['${EVENT}'];`);
  await session.execute(`location.hash = '#/market-preview';`);
});

after(async () => {
  await session?.stop();
  await fake?.stop();
});

test('the header shows the exchange\'s football score, its minute and the market\'s state', async () => {
  await session.waitFor(`const e = document.querySelector('[data-testid="market-live-score"]'); return !!e && e.textContent === '2:1';`);
  const board = await textOf('market-live-scoreboard');
  assert.match(board, /^Arsenal.*2:1.*Chelsea$/);
  assert.equal(await textOf('market-live-time'), "63'");
  assert.equal(await textOf('market-status'), 'Live!');
  assert.equal(await textOf('market-delay'), '5s');
  const incidents = await session.execute(
    `return [...document.querySelectorAll('[data-testid^="market-live-incident-"]')].map((e) => e.dataset.testid);`,
  );
  assert.deepEqual(incidents.sort(), ['market-live-incident-11', 'market-live-incident-23', 'market-live-incident-31', 'market-live-incident-40']);
  await session.waitFor(`return document.querySelectorAll('[data-testid="probability-chart"] svg path').length > 3;`);
  await captureWindow(session, 'market-header', { minColours: 16 });
});

test('the grid dutches three runners and places one back bet on each with the computed stakes', async () => {
  await click('dutching-toggle');
  for (const id of [HOME, AWAY, DRAW]) await click(`grid-check-${id}`);
  await type('dutching-total', '18');
  // Best backs 3, 4 and 6: the inverse sum 0.75 splits 18 as 8, 6 and 4, each returning 24.
  const stakes = await waitUntil(
    () => session.execute(`return [${HOME}, ${AWAY}, ${DRAW}].map((id) => document.querySelector('[data-testid="grid-stake-' + id + '"]').textContent);`),
    (seen) => seen.join() === '8.00,6.00,4.00',
    'the computed stakes',
  );
  assert.deepEqual(stakes, ['8.00', '6.00', '4.00']);
  assert.equal(await textOf('dutching-book'), 'Book 75.00%');
  await captureWindow(session, 'market-grid', { minColours: 16 });

  await click('dutching-place');
  const placed = await waitUntil(placements, (all) => all.length >= 3, 'three placements');
  const legs = placed.flatMap((params) => params.instructions)
    .map((i) => [i.selectionId, i.side, i.limitOrder.price, i.limitOrder.size])
    .sort();
  assert.deepEqual(legs, [
    [String(HOME), 'BACK', '3', '8.00'],
    [String(AWAY), 'BACK', '4', '6.00'],
    [String(DRAW), 'BACK', '6', '4.00'],
  ].sort());
  assert.ok(placed.every((params) => params.marketId === MARKET), JSON.stringify(placed));
  await session.waitFor(`return !document.querySelector('[data-testid="grid-odds-${HOME}"]');`);
});

test('a price at 1.01 is refused with a message, not divided by', async () => {
  await click(`grid-check-${HOME}`);
  await type(`grid-odds-${HOME}`, '1.01');
  await session.waitFor(`const e = document.querySelector('[data-testid="dutching-error"]'); return !!e && e.textContent === 'Odds must be above 1.01';`);
  assert.equal(await session.execute(`return document.querySelector('[data-testid="dutching-place"]').disabled;`), true);
  assert.equal(placements().length, 3);
});
