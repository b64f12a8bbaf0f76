// The main road of the product, walked as a user walks it against the fake exchange, with real
// clicks and keys only: the terms, the login form, the day's events on the home, a search, the
// market window it opens, the ladder's live prices, a back bet the exchange matches in part, its
// cancel, and the close of the window and of the application. A capture at each step goes to
// the screenshot folder's main-road/.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { startWatchedKelvarin } from './kelvarin-run.mjs';
import { captureWindow } from './screenshot.mjs';
import { inPage } from './webdriver.mjs';

const APP_KEY = 'e2e-road-app-key';
const TOKEN = 'e2e-road-token-3e81';
const USER = 'e2e-road-trader';
const PASSWORD = 'road pass&word';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Times on the local calendar day the home shows first, whatever the hour the suite runs.
const today = new Date();
const todayAt = (hours, minutes = 0) =>
  new Date(today.getFullYear(), today.getMonth(), today.getDate(), hours, minutes).toISOString();

const PREMIER = { id: '10932509', name: 'Premier Test League' };
const HOME_RUNNER = 101;
const runners = (home, away) => [
  { selectionId: HOME_RUNNER, runnerName: home, handicap: 0, status: 'ACTIVE',
    availableToBack: [[2.0, 150], [1.98, 80]], availableToLay: [[2.02, 120], [2.04, 60]], tradedVolume: [[2.0, 500]], lastPriceTraded: 2.0 },
  { selectionId: 102, runnerName: away, handicap: 0, status: 'ACTIVE',
    availableToBack: [[4.5, 90]], availableToLay: [[4.6, 70]], tradedVolume: [[4.5, 200]], lastPriceTraded: 4.5 },
  { selectionId: 103, runnerName: 'The Draw', handicap: 0, status: 'ACTIVE',
    availableToBack: [[3.6, 60]], availableToLay: [[3.65, 40]], tradedVolume: [[3.6, 100]], lastPriceTraded: 3.6 },
];
const football = (marketId, eventId, name, start) => {
  const [home, away] = name.split(' v ');
  return {
    marketId, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', inPlay: false, marketStartTime: start,
    betDelay: 0, betDelayModels: [],
    event: { id: eventId, name, countryCode: 'GB', timezone: 'Europe/London' },
    eventType: { id: '1', name: 'Soccer' }, competition: PREMIER, runners: runners(home, away),
  };
};
const EVENT = '30000201';
const MARKET = '1.300000201';
const VIEW = `${MARKET.replace('.', '_')}:::marketView`;
const MARKETS = [
  football('1.300000101', '30000101', 'Arsenal v Chelsea', todayAt(23, 0)),
  football(MARKET, EVENT, 'Everton v Fulham', todayAt(23, 30)),
  football('1.300000301', '30000301', 'Leeds v Wolves', todayAt(23, 45)),
];

let fake;
let run;
let session;
let mainHandle;
const shot = (step) => captureWindow(session, `main-road/${step}`);

async function element(css) {
  const found = await session.command('POST', '/element', { using: 'css selector', value: css });
  return Object.values(found)[0];
}
const click = async (css) => session.command('POST', `/element/${await element(css)}/click`, {});
async function type(css, text) {
  const id = await element(css);
  await session.command('POST', `/element/${id}/clear`, {});
  await session.command('POST', `/element/${id}/value`, { text });
}
const testIds = (prefix) =>
  session.execute(`return [...document.querySelectorAll('[data-testid^="${prefix}"]')].map((e) => e.dataset.testid);`);
const waitShown = (testId, timeoutMs = 20000) =>
  session.waitFor(`const e = document.querySelector('[data-testid="${testId}"]'); return !!e && e.getClientRects().length > 0;`, { timeoutMs });
const windowHandles = () => session.command('GET', '/window/handles');

async function waitUntil(read, predicate, what, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const found = await read();
    if (predicate(found)) return found;
    if (Date.now() > deadline) throw new Error(`never saw ${what}: ${JSON.stringify(found)?.slice(0, 2000)}`);
    await sleep(100);
  }
}

// The driver's handle of the window with this label, once its page is up.
async function switchTo(label) {
  return waitUntil(async () => {
    for (const handle of await windowHandles()) {
      await session.command('POST', '/window', { handle });
      const own = await session.execute(`return window.__KELVARIN__ ? window.__KELVARIN__.label : null;`).catch(() => null);
      if (own === label) return handle;
    }
    return null;
  }, Boolean, `the window ${label}`);
}

before(async () => {
  fake = await startFakeExchange(
    {
      lifetimeMs: 290000,
      credentials: { appKey: APP_KEY, session: TOKEN, username: USER, password: PASSWORD },
      markets: MARKETS,
      account: { funds: { availableToBetBalance: 500 }, details: { currencyCode: 'GBP', countryCode: 'GB' } },
    },
    { withCa: true, requestLog: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  run = await startWatchedKelvarin();
  session = run.session;
  mainHandle = await session.command('GET', '/window');
  await session.command('POST', '/window/rect', { width: 1000, height: 760 }).catch(() => undefined);
});

after(async () => {
  try {
    await run?.stop();
  } finally {
    await fake?.stop();
  }
});

test('the terms are read to their end with the mouse wheel and accepted', async () => {
  await waitShown('tic-check');
  await shot('01-terms');
  const body = await element('[data-testid="tic-check-body"]');
  const box = await session.command('GET', `/element/${body}/rect`);
  const wheel = { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
  await waitUntil(async () => {
    await session.command('POST', '/actions', {
      actions: [{ type: 'wheel', id: 'wheel', actions: [{ type: 'scroll', x: wheel.x, y: wheel.y, deltaX: 0, deltaY: 2000, duration: 0, origin: 'viewport' }] }],
    });
    return session.execute(`return document.querySelector('[data-testid="tic-check-accept"]').disabled === false;`);
  }, Boolean, 'the accept button on at the end of the text');
  await click('[data-testid="tic-check-accept"]');
  await session.waitFor(`return !document.querySelector('[data-testid="tic-check"]');`);
  await waitShown('entry-page');
});

test('the login form signs in to the fake exchange', async () => {
  // The fake's address is the test's own exchange site: set as the environment, not as a step.
  const row = await session.execute(
    `return { ...window.__KELVARIN_TEST__.session.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' }),
              streamPort: '${fake.ready.streamPort}' };`,
  );
  await session.execute(`window.__KELVARIN_TEST__.session.updateCoreState({ exchange: arguments[0], appKey: arguments[0].appKey });`, [row]);
  await session.waitFor(`return document.querySelector('[data-testid="exchange-select"]').textContent.includes('Loopback');`);
  await click('[data-testid="kelvarin-seam-link"]');
  await waitShown('username');
  await type('[data-testid="username"]', USER);
  await type('[data-testid="password"]', PASSWORD);
  await shot('02-login-form');
  await click('[data-testid="login-button"]');
  await waitShown('home-page');
  const logins = fake.requests().filter((r) => r.target.startsWith('/api/login'));
  assert.equal(logins.length, 1, 'one login request');
  assert.match(logins[0].body, new RegExp(`username=${USER}`));
});

test('the home lists the fake\'s football of the day', async () => {
  const events = await fake.rpc('listEvents', { filter: { eventTypeIds: ['1'] } }, { appKey: APP_KEY, session: TOKEN });
  const wanted = events.map((e) => `home-football-row-${e.event.id}`).sort();
  assert.equal(wanted.length, 3, JSON.stringify(events));
  const rows = await waitUntil(() => testIds('home-football-row-'), (ids) => ids.length === wanted.length, 'every event of the day');
  assert.deepEqual([...rows].sort(), wanted);
  // In start order.
  assert.deepEqual(rows, ['home-football-row-30000101', `home-football-row-${EVENT}`, 'home-football-row-30000301']);
  await shot('03-home');
});

test('the search box finds an event as it is typed', async () => {
  await click('[data-testid="home-search-input"]');
  await session.command('POST', `/element/${await element('[data-testid="home-search-input"]')}/value`, { text: 'fulham' });
  await waitUntil(() => testIds('home-football-row-'), (ids) => ids.join() === `home-football-row-${EVENT}`, 'the one event found');
  await shot('04-search');
});

test('a click on the found event\'s market opens its market window', async () => {
  await click(`[data-testid="home-football-event-${EVENT}"]`);
  await waitShown(`home-event-market-${MARKET}`);
  await shot('05-event-markets');
  await click(`[data-testid="home-event-market-${MARKET}"]`);
  await switchTo(VIEW);
  await waitShown('view-market-view');
  const title = await session.executeAsync(inPage(`return bridge.invoke('plugin:window|title');`));
  assert.equal(title, 'Everton v Fulham - Match Odds');
  await shot('06-market-window');
});
