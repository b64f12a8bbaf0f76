// The main road of the product, walked as a user walks it against the fake exchange, with real
// clicks and keys only: the terms, the login form, the day's events on the home, a search, the
// market window it opens, the ladder's live prices, a back bet the exchange matches in part, its
// cancel, and the close of the window and of the application. A capture at each step goes to
// the screenshot folder's main-road/.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { LADDER_PRICES } from './ladder-geometry.mjs';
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
// A window just shown may not have painted yet: the capture is retaken until it has.
const shot = (step) =>
  waitUntil(() => captureWindow(session, `main-road/${step}`).then(() => true, () => false), Boolean, `a painted capture for ${step}`, 10000);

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

test('the terms are read to their end with the keyboard and accepted', async () => {
  await waitShown('tic-check');
  await shot('01-terms');
  // A click in the text, then Page Down until the end is reached: reading unlocks the accept.
  await click('[data-testid="tic-check-body"]');
  await waitUntil(async () => {
    await session.command('POST', '/actions', {
      actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: '\uE00F' }, { type: 'keyUp', value: '\uE00F' }] }],
    });
    return session.execute(`return document.querySelector('[data-testid="tic-check-accept"]').disabled === false;`);
  }, Boolean, 'the accept button on at the end of the text', 60000);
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
  await session.waitFor(`return document.querySelector('[data-testid="titlebar-close"]') !== null;`);
  const title = await session.executeAsync(inPage(`return bridge.invoke('plugin:window|title');`));
  assert.equal(title, 'Everton v Fulham - Match Odds');
  // The title bar comes before the view's own chunk: the capture waits for the view.
  await waitShown('view-market-view');
  await shot('06-market-window');
});

const PRICES = LADDER_PRICES;

// Reads painted cells of a runner's ladder back from its canvas: the fill near the cell's top
// left corner and the box of whatever differs from it (the text), in CSS pixels of the cell.
// Each cell is also placed in the viewport, for a pointer to click it.
const READ_CELLS = `
  const [selectionId, cells] = arguments;
  const panel = document.querySelector('[data-testid="ladder-runner-' + selectionId + '"]');
  const layer = panel && panel.querySelector('[data-testid="ladder-trading-' + selectionId + '"]');
  const canvas = panel && panel.querySelector('[data-testid="ladder-body-canvas"]');
  if (!layer || !canvas || canvas.width === 0) return null;
  const scroller = layer.closest('[data-ladder-scroll]');
  const h = Number(layer.dataset.rowHeight);
  const columns = JSON.parse(layer.dataset.columns);
  const match = /translateY\\(([-\\d.]+)px\\)/.exec(canvas.style.transform);
  const top = match ? Number(match[1]) : 0;
  const scale = canvas.width / parseFloat(canvas.style.width);
  const ctx = canvas.getContext('2d');
  const layerRect = layer.getBoundingClientRect();
  return cells.map(({ row, key }) => {
    const col = columns.find((c) => c.key === key);
    const y = row * h;
    const visible = y >= scroller.scrollTop && y + h <= scroller.scrollTop + scroller.clientHeight;
    const point = { x: Math.round(layerRect.left + col.x + col.width / 2), y: Math.round(layerRect.top + y + h / 2) };
    const X = Math.round(col.x * scale), Y = Math.round((y - top) * scale), W = Math.round(col.width * scale), H = Math.round(h * scale);
    if (Y < 0 || Y + H > canvas.height) return { visible, point, fill: null, box: null };
    const data = ctx.getImageData(X, Y, W, H).data;
    const at = (px, py) => Array.from(data.slice((py * W + px) * 4, (py * W + px) * 4 + 3));
    const inset = Math.min(Math.round(3 * scale), Math.floor(W / 2), Math.floor(H / 2));
    const fill = at(inset, inset);
    let box = null;
    for (let py = Math.round(2 * scale); py < H - Math.round(2 * scale); py++) {
      for (let px = Math.round(2 * scale); px < W - Math.round(2 * scale); px++) {
        const c = at(px, py);
        if (Math.abs(c[0] - fill[0]) + Math.abs(c[1] - fill[1]) + Math.abs(c[2] - fill[2]) <= 60) continue;
        box = box ? { l: Math.min(box.l, px), r: Math.max(box.r, px) } : { l: px, r: px };
      }
    }
    return { visible, point, fill, box: box && { width: (box.r + 1 - box.l) / scale } };
  });`;

// The painted cells of `keys` columns at these prices, once every one of them is on screen.
async function paintedCells(selectionId, prices, keys) {
  const cells = prices.flatMap((price) => keys.map((key) => ({ price, key, row: PRICES.indexOf(price) })));
  assert.ok(cells.every((c) => c.row >= 0), `ladder prices: ${prices}`);
  const seen = await waitUntil(
    () => session.execute(READ_CELLS, [String(selectionId), cells]),
    (read) => Array.isArray(read) && read.every((c) => c.visible && c.fill),
    `the ladder of ${selectionId} painted at ${prices}`,
    30000,
  );
  const out = {};
  cells.forEach((c, i) => {
    out[`${c.key}@${c.price}`] = seen[i];
  });
  return out;
}

const book = async () => {
  const [market] = await fake.rpc(
    'listMarketBook',
    { marketIds: [MARKET], priceProjection: { priceData: ['EX_ALL_OFFERS', 'EX_TRADED'] } },
    { appKey: APP_KEY, session: TOKEN },
  );
  const runner = market.runners.find((r) => r.selectionId === HOME_RUNNER);
  const levels = (list) => new Map((list ?? []).map((l) => [l.price, l.size]));
  return { back: levels(runner.ex.availableToBack), lay: levels(runner.ex.availableToLay), traded: levels(runner.ex.tradedVolume) };
};
const sameColour = (a, b) => a.every((c, i) => Math.abs(c - b[i]) <= 2);
const WATCHED = [2.1, 2.08, 2.06, 2.04, 2.02, 2.0, 1.99, 1.98, 1.97];
// The fake's book side each ladder column paints: a click in the back column backs, so it shows the
// money offered to lay against (a resting back's own among it), and the lay column the reverse.
const COLUMNS = { lay: 'back', back: 'lay', traded: 'traded' };

// Each column's cell holds text exactly where the fake's book holds money at its price, every
// cell with money in one colour and every empty one in another, and more digits paint wider.
function assertCellsShowBook(cells, levels) {
  for (const [side, key] of Object.entries(COLUMNS)) {
    const withMoney = WATCHED.filter((price) => levels[side].has(price));
    const without = WATCHED.filter((price) => !levels[side].has(price));
    for (const price of WATCHED) {
      const cell = cells[`${key}@${price}`];
      assert.equal(Boolean(cell.box), levels[side].has(price), `${key} at ${price}: text ${cell.box ? 'painted' : 'missing'} for ${levels[side].get(price) ?? 'no money'}`);
    }
    if (side === 'traded') continue;
    for (const price of withMoney.slice(1)) {
      assert.ok(sameColour(cells[`${key}@${price}`].fill, cells[`${key}@${withMoney[0]}`].fill), `${key} cells with money share a colour`);
    }
    for (const price of without) {
      assert.ok(!sameColour(cells[`${key}@${price}`].fill, cells[`${key}@${withMoney[0]}`].fill), `${key} at ${price} is painted empty`);
    }
  }
}

const pointer = (actions) =>
  session.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
const clickAt = (p) =>
  pointer([{ type: 'pointerMove', duration: 0, origin: 'viewport', x: p.x, y: p.y }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);

const rpcCalls = (method) =>
  fake.requests().filter((r) => r.target === '/exchange/betting/json-rpc/v1' && JSON.parse(r.body).method === `SportsAPING/v1.0/${method}`);
const instructionsOf = (method) => rpcCalls(method).flatMap((r) => JSON.parse(r.body).params.instructions ?? []);
const STAKE = 10;
const BET_PRICE = 2.1;
const TAKEN = 6;

let placedBook;

test('the ladder paints the fake\'s live prices', async () => {
  await waitShown(`ladder-runner-${HOME_RUNNER}`, 30000);
  const levels = await book();
  assert.deepEqual([...levels.back], [[2.0, 150], [1.98, 80]]);
  const cells = await paintedCells(HOME_RUNNER, WATCHED, Object.values(COLUMNS));
  assertCellsShowBook(cells, levels);
  assert.ok(cells['lay@2'].box.width > cells['lay@1.98'].box.width, '150 paints wider than 80');
  await shot('07-ladder-live-prices');
});

test('a click in the back column with a typed stake places one back bet at that price', async () => {
  await type(`[data-testid="ladder-runner-${HOME_RUNNER}"] [data-testid="ladder-runner-dynamic-stake"]`, String(STAKE));
  const [cell] = Object.values(await paintedCells(HOME_RUNNER, [BET_PRICE], ['back']));
  await clickAt(cell.point);
  const [placed] = await waitUntil(() => instructionsOf('placeOrders'), (all) => all.length >= 1, 'the placement');
  assert.deepEqual([placed.side, Number(placed.limitOrder.price), Number(placed.limitOrder.size), String(placed.selectionId)],
    ['BACK', BET_PRICE, STAKE, String(HOME_RUNNER)]);
  // Nothing is offered to back that high: it rests whole, money others may lay against.
  placedBook = await book();
  assert.equal(placedBook.lay.get(BET_PRICE), STAKE);
  await waitUntil(async () => (await paintedCells(HOME_RUNNER, [BET_PRICE], ['back']))[`back@${BET_PRICE}`].box, Boolean, 'the resting money on the ladder');
  await shot('08-back-bet-resting');
});

test('the fake matches part of the bet: the ladder shows less offered and more traded at its price', async () => {
  const before = await paintedCells(HOME_RUNNER, [BET_PRICE], ['back', 'traded']);
  assert.equal(before[`traded@${BET_PRICE}`].box, null, 'nothing traded at the price yet');
  // Someone lays 6 at the bet's price.
  fake.move({ marketId: MARKET, runners: [{ selectionId: HOME_RUNNER, availableToBack: [[BET_PRICE, TAKEN]] }] });
  const after = await waitUntil(
    () => paintedCells(HOME_RUNNER, [BET_PRICE], ['back', 'traded']),
    (cells) => cells[`traded@${BET_PRICE}`].box !== null,
    'the traded volume at the price',
  );
  const levels = await book();
  assert.equal(levels.lay.get(BET_PRICE), STAKE - TAKEN, 'the fake holds the rest offered');
  assert.equal(levels.traded.get(BET_PRICE), TAKEN);
  assert.ok(after[`back@${BET_PRICE}`].box.width < before[`back@${BET_PRICE}`].box.width, `${STAKE - TAKEN} paints narrower than ${STAKE}`);
  await shot('09-partly-matched');
});

const runnerText = (testId) =>
  session.execute(`const e = document.querySelector('[data-testid="ladder-runner-${HOME_RUNNER}"] [data-testid="${testId}"]'); return e && e.textContent;`);
const orderRows = () =>
  session.execute(`return ['matched', 'unmatched'].map((part) =>
    [...document.querySelectorAll('[data-testid="ladder-runner-${HOME_RUNNER}"] [data-testid="ladder-runner-' + part + '"] [data-testid="ladder-runner-order"]')]
      .map((row) => row.textContent));`);

const pnlOf = (selectionId) =>
  session.execute(`const e = document.querySelector('[data-testid="ladder-runner-${selectionId}"] [data-testid="ladder-runner-pnls"] > span');
    return e && e.textContent;`);
const helperRows = () =>
  session.execute(`return ['unmatched-bet-row', 'matched-bet-row'].map((id) =>
    [...document.querySelectorAll('[data-testid="single-market-helper"] [data-testid="' + id + '"]')].map((row) => row.textContent));`);

test('the ladder and the bets panel show the matched and unmatched parts, the ladder its profit and loss line', async () => {
  const [matched, unmatched] = await waitUntil(orderRows, ([m, u]) => m?.length === 1 && u?.length === 1, 'one matched and one unmatched row');
  assert.match(matched[0], /BACK\s*6\s*@\s*2\.1$/, matched[0]);
  assert.match(unmatched[0], /BACK\s*4\s*@\s*2\.1$/, unmatched[0]);
  // 6 matched at 2.1 win 6.60, 6.27 after the 5 % commission; the other runners lose the 6.
  assert.equal(await waitUntil(() => pnlOf(HOME_RUNNER), (text) => text !== '£0.00', 'the profit line'), '£6.27');
  assert.deepEqual([await pnlOf(102), await pnlOf(103)], ['-£6.00', '-£6.00']);
  await shot('10-ladder-matched-unmatched-pnl');
  await click('[data-testid="slim-market-helper-toggle"]');
  const [open, done] = await waitUntil(helperRows, ([u, m]) => u.length === 1 && m.length === 1, 'the bets panel\'s rows');
  // The window widens for the panel: the capture waits until its page has the new width and
  // every ladder fits in it again.
  await waitUntil(async () => {
    const { width } = await session.windowRect();
    return session.execute(`return window.innerWidth === arguments[0] &&
      [...document.querySelectorAll('[data-testid^="ladder-runner-"][data-index]')].every((p) => p.getBoundingClientRect().right <= window.innerWidth);`, [width]);
  }, Boolean, 'the widened window laid out');
  assert.match(open[0], /4/, open[0]);
  assert.match(open[0], /2\.1/, open[0]);
  assert.match(done[0], /6/, done[0]);
  assert.match(done[0], /2\.1/, done[0]);
  await shot('11-bets-panel');
});

test('the bets panel cancels the rest', async () => {
  await click('[data-testid="single-market-helper"] [data-testid^="cancel-unmatched-bet-"]');
  await waitUntil(() => rpcCalls('cancelOrders'), (all) => all.length >= 1, 'the cancel');
  assert.equal(instructionsOf('placeOrders').length, 1, 'one bet placed on the whole road');
  await waitUntil(async () => (await book()).lay.has(BET_PRICE), (offered) => !offered, 'no money left offered at the price');
  await waitUntil(helperRows, ([u, m]) => u.length === 0 && m.length === 1, 'the matched part only in the bets panel');
  await waitUntil(orderRows, ([m, u]) => m?.length === 1 && u?.length === 0, 'the matched part only on the ladder');
  await waitUntil(async () => (await paintedCells(HOME_RUNNER, [BET_PRICE], ['back']))[`back@${BET_PRICE}`].box, (box) => box === null, 'the offered cell empty');
  await shot('12-rest-cancelled');
});

test('the market window closes from its title bar', async () => {
  await click('[data-testid="titlebar-close"]');
  // With a matched position the window asks first; its confirm comes on after a moment.
  const asked = await session
    .waitFor(`return document.querySelector('[data-testid="closePositionsWarning"]') !== null;`, { timeoutMs: 5000 })
    .catch(() => false);
  if (asked) {
    await shot('13-market-close-warning');
    await session.waitFor(`return document.querySelector('[data-testid="closePositionsWarning-confirm"]').disabled === false;`);
    await click('[data-testid="closePositionsWarning-confirm"]').catch(() => undefined);
  }
  await session.command('POST', '/window', { handle: mainHandle });
  await waitUntil(async () => (await windowHandles()).length, (count) => count === 1, 'the main window alone');
  await shot('14-market-window-closed');
});

test('"Yes, Close" closes Kelvarin with exit status 0', async () => {
  await click('[data-testid="titlebar-close"]');
  await waitShown('close-confirmation-yes');
  await shot('15-close-confirmation');
  // The process may be gone before the driver answers the click.
  await click('[data-testid="close-confirmation-yes"]').catch(() => undefined);
  assert.equal(await run.exitStatus(), 0);
});
