// Mouse trading on the runner panels' ladders in a test build against the fake exchange: real
// pointer actions through WebDriver on the ladder canvas place a back bet at the row's price and
// stake (one placeOrders in the fake's request log), the bet shows in the own-bets column from the
// order stream, a drag moves it, a click cancels it, the P&L column closes a position with one
// order, a click with bet confirmation on places only once confirmed, and a suspended market
// refuses clicks. A panel dragged by its header moves within the strip, and the chart section
// shows the runner's price history. Captures: the strip of three panels, a runner's chart, a
// settled card with the user's bets.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { LADDER_PRICES, ladderCellPoint } from './ladder-geometry.mjs';
import { startOnLadderStrip } from './ladder-strip.mjs';
import { captureWindow } from './screenshot.mjs';
import { waitUntil } from './waiting.mjs';

const APP_KEY = 'e2e-ladder-app-key';
const TOKEN = 'e2e-ladder-token-5d2a';
const MARKET = '1.200806927';
const HOME = 47972;
const AWAY = 47973;
const DRAW = 58805;
const SUSPEND_AFTER_MS = 70000;
const SETTLE_AFTER_MS = 85000;

const market = {
  marketId: MARKET, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', inPlay: false,
  marketStartTime: '2030-01-01T12:00:00.000Z', betDelay: 0, betDelayModels: [],
  event: { id: '30000001', name: 'Home v Away', countryCode: 'GB', timezone: 'Europe/London' },
  eventType: { id: '1', name: 'Soccer' }, competition: { id: '10932509', name: 'Test League' },
  runners: [
    { selectionId: HOME, runnerName: 'Home', handicap: 0, status: 'ACTIVE',
      availableToBack: [[2.0, 150], [1.99, 80]], availableToLay: [[2.02, 120], [2.04, 60]], tradedVolume: [[2.0, 500]], lastPriceTraded: 2.0 },
    { selectionId: AWAY, runnerName: 'Away', handicap: 0, status: 'ACTIVE',
      availableToBack: [[3.1, 90]], availableToLay: [[3.15, 70]], tradedVolume: [[3.1, 200]], lastPriceTraded: 3.1 },
    { selectionId: DRAW, runnerName: 'The Draw', handicap: 0, status: 'ACTIVE',
      availableToBack: [[3.4, 60]], availableToLay: [[3.5, 40]], tradedVolume: [[3.45, 100]], lastPriceTraded: 3.45 },
  ],
};

const PRICES = LADDER_PRICES;

// The exchange's chart history of Home over the last four minutes, inside the chart's 5m window.
const chartStart = Date.now() - 4 * 60000;
const HOME_CHART = [2.1, 2.08, 2.06, 2.04, 2.02, 2.0, 2.0].map((value, i) => ({ timestamp: chartStart + i * 30000, value, volume: 40 + 25 * i }));

let fake;
let session;

const rpcCalls = (method) => fake.bettingCalls(method);
const instructionsOf = (method) => rpcCalls(method).flatMap((r) => JSON.parse(r.body).params.instructions ?? []);

const cellPoint = (selectionId, column, price) => ladderCellPoint(session, selectionId, column, price);

const pointer = (actions) =>
  session.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
const move = (p) => ({ type: 'pointerMove', duration: 0, origin: 'viewport', x: p.x, y: p.y });
async function clickAt(p) {
  await pointer([move(p), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
}
async function dragFromTo(from, to) {
  await pointer([
    move(from), { type: 'pointerDown', button: 0 },
    { type: 'pointerMove', duration: 100, origin: 'viewport', x: from.x, y: from.y - 10 },
    { type: 'pointerMove', duration: 150, origin: 'viewport', x: to.x, y: to.y },
    { type: 'pointerUp', button: 0 },
  ]);
}

const unmatchedOf = (selectionId) =>
  session.execute(
    `const ctx = window.__KELVARIN_TEST__.marketData.marketContext();
     return (ctx && ctx.unMatchedBets || []).filter((b) => String(b.selectionId) === arguments[0]).map((b) => ({ betId: String(b.betId), price: Number(b.price) }));`,
    [String(selectionId)],
  );

const centreOf = (css) =>
  session.execute(
    `const r = document.querySelector(arguments[0]).getBoundingClientRect(); return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };`,
    [css],
  );
const stripOrder = () =>
  session.execute(
    `return [...document.querySelectorAll('[data-testid="using-ladder"] > [data-testid^="runner-"]')]
       .map((p) => p.querySelector('[data-testid^="ladder-runner-"]').dataset.testid.replace('ladder-runner-', ''));`,
  );

before(async () => {
  fake = await startFakeExchange(
    {
      lifetimeMs: 400000,
      credentials: { appKey: APP_KEY, session: TOKEN },
      markets: [market],
      moves: [
        { afterMs: SUSPEND_AFTER_MS, marketId: MARKET, status: 'SUSPENDED' },
        { afterMs: SETTLE_AFTER_MS, marketId: MARKET, winners: [HOME] },
      ],
      sportsData: { runnerCharts: [{ marketId: MARKET, selectionId: String(HOME), points: HOME_CHART }] },
    },
    { withCa: true, requestLog: true },
  );
  session = await startOnLadderStrip(fake, { appKey: APP_KEY, token: TOKEN, marketId: MARKET, settings: { 'global.undockMode': false, 'marketGlobal.maxLaddersOpen': 3 }, ladders: 3 });
});

after(async () => {
  await session?.stop();
  await fake?.stop();
});

test('a strip of three runner panels', async () => {
  const panels = await session.execute(
    `return [...document.querySelectorAll('[data-testid^="runner-"]')].map((p) => p.dataset.testid).filter((id) => /^runner-\\d+$/.test(id));`,
  );
  assert.deepEqual(panels, ['runner-0', 'runner-1', 'runner-2']);
  // The names come from the catalogue, after the stream's first image.
  await session.waitFor(`return document.querySelector('[data-testid="ladder-runner-${HOME}"] [data-testid="ladder-runner-header"]').textContent.includes('Home');`);
  // Each ladder centres itself on its market as it opens, its drawn tile over the rows in view.
  const centred = await session.waitFor(
    `const ladders = [...document.querySelectorAll('[data-ladder-scroll]')];
     return ladders.length === 3 && ladders.every((s) => {
       const canvas = s.querySelector('[data-testid="ladder-body-canvas"]');
       const shift = /translateY\\((-?[0-9.]+)px\\)/.exec(canvas.style.transform);
       const top = shift ? Number(shift[1]) : 0;
       return s.scrollTop > 0 && top <= s.scrollTop && top + canvas.clientHeight >= s.scrollTop + s.clientHeight;
     }) && ladders.map((s) => {
       const layer = s.querySelector('[data-testid^="ladder-trading-"]');
       return { id: layer.dataset.testid.replace('ladder-trading-', ''), middle: Math.floor((s.scrollTop + s.clientHeight / 2) / Number(layer.dataset.rowHeight)) };
     });`,
    { timeoutMs: 15000 },
  );
  // The row in the middle of each ladder lies between its best prices.
  const between = { [HOME]: [2.0, 2.02], 47973: [3.1, 3.15], 58805: [3.4, 3.5] };
  for (const { id, middle } of centred) {
    const [back, lay] = between[id];
    assert.ok(PRICES[middle] >= back - 0.05 && PRICES[middle] <= lay + 0.05, `runner ${id} shows ${PRICES[middle]} in its middle`);
  }
  await session.command('POST', '/execute/async', {
    script: 'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));', args: [],
  });
  await captureWindow(session, 'ladder-strip-three-runners', { minColours: 12 });
});

test('a panel dragged by its header onto the last one moves there, and back', async () => {
  assert.deepEqual(await stripOrder(), [String(HOME), String(AWAY), String(DRAW)]);
  const header = (id) => `[data-testid="ladder-runner-${id}"] [data-testid="ladder-runner-header"]`;
  const from = await centreOf(header(HOME));
  await dragFromTo({ x: from.x - 40, y: from.y }, await centreOf(header(DRAW)));
  await waitUntil(stripOrder, (order) => order[2] === String(HOME), 'Home in the last place');
  assert.deepEqual(await stripOrder(), [String(AWAY), String(DRAW), String(HOME)]);
  assert.equal(await session.execute(`return !!document.querySelector('[data-testid="runner-name-menu"]');`), false, 'the drop opened no runner switcher');
  const back = await centreOf(header(HOME));
  await dragFromTo({ x: back.x - 40, y: back.y }, await centreOf(header(AWAY)));
  await waitUntil(stripOrder, (order) => order[0] === String(HOME), 'Home back in the first place');
  assert.deepEqual(await stripOrder(), [String(HOME), String(AWAY), String(DRAW)]);
});

test('the chart section shows the runner\'s price history under its ladder', async () => {
  const toggle = `[data-testid="ladder-runner-${HOME}"] [data-testid="ladder-runner-chart-toggle"]`;
  await clickAt(await centreOf(toggle));
  await session.waitFor(
    `const c = document.querySelector('[data-testid="ladder-runner-${HOME}"] [data-testid="runner-volume-chart"]'); return !!c && c.dataset.points === '${HOME_CHART.length}';`,
    { timeoutMs: 30000 },
  );
  await session.waitFor(`return document.querySelectorAll('[data-testid="ladder-runner-${HOME}"] [data-testid="runner-volume-chart"] svg path').length > 2;`);
  const pressed = await session.execute(`return document.querySelector('[data-testid="ladder-runner-${HOME}"] [data-testid="runner-chart-vol-5m"]').getAttribute('aria-pressed');`);
  assert.equal(pressed, 'true', 'the 5m window is the default');
  // The pointer leaves the toggle so its tooltip is not in the capture.
  await pointer([{ type: 'pointerMove', duration: 0, origin: 'viewport', x: 960, y: 300 }]);
  await captureWindow(session, 'ladder-runner-chart', { minColours: 12 });
  await clickAt(await centreOf(toggle));
  await session.waitFor(`return !document.querySelector('[data-testid="ladder-runner-${HOME}"] [data-testid="ladder-runner-bottom-chart"]');`);
});

test('a click in the back column places one back bet at that row with the selected stake; it shows in the own-bets column', async () => {
  const stake = await session.execute(
    `const b = document.querySelector('[data-testid="ladder-runner-${HOME}"] [data-testid^="ladder-runner-stake-"]'); b.click(); return Number(b.textContent);`,
  );
  await clickAt(await cellPoint(HOME, 'back', 2.1));
  const placed = await waitUntil(() => instructionsOf('placeOrders'), (all) => all.length >= 1, 'the placement');
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(instructionsOf('placeOrders').length, 1, 'exactly one placement');
  assert.equal(placed[0].side, 'BACK');
  assert.equal(Number(placed[0].limitOrder.price), 2.1);
  assert.equal(Number(placed[0].limitOrder.size), stake);
  assert.equal(String(placed[0].selectionId), String(HOME));
  const bets = await waitUntil(() => unmatchedOf(HOME), (list) => list.some((b) => b.price === 2.1), 'the resting bet from the order stream');
  assert.equal(bets.length, 1);
});

test('dragging the bet to another price replaces it there', async () => {
  await dragFromTo(await cellPoint(HOME, 'center', 2.1), await cellPoint(HOME, 'center', 2.16));
  const replaced = await waitUntil(() => instructionsOf('replaceOrders'), (all) => all.length >= 1, 'the replacement');
  assert.equal(Number(replaced[0].newPrice), 2.16);
  await waitUntil(() => unmatchedOf(HOME), (list) => list.length === 1 && list[0].price === 2.16, 'the bet at its new price');
  assert.equal(instructionsOf('placeOrders').length, 1, 'the drop placed nothing');
});

test('a click on the bet cancels it', async () => {
  await new Promise((resolve) => setTimeout(resolve, 400));
  await clickAt(await cellPoint(HOME, 'center', 2.16));
  await waitUntil(() => rpcCalls('cancelOrders'), (all) => all.length >= 1, 'the cancel');
  await waitUntil(() => unmatchedOf(HOME), (list) => list.length === 0, 'no resting bet');
});

test('the P&L column closes a position with one order at the best price', async () => {
  await clickAt(await cellPoint(HOME, 'lay', 2.02));
  await waitUntil(() => instructionsOf('placeOrders'), (all) => all.length === 2, 'the lay');
  await session.waitFor(
    `const ctx = window.__KELVARIN_TEST__.marketData.marketContext(); return !!ctx && ctx.matchedBets.some((b) => String(b.selectionId) === '${HOME}');`,
  );
  await new Promise((resolve) => setTimeout(resolve, 500));
  const before = instructionsOf('placeOrders').length;
  const best = await cellPoint(HOME, 'pnl', 2.0);
  await clickAt(best);
  await waitUntil(() => instructionsOf('placeOrders'), (all) => all.length === before + 1, 'the closing order');
  await new Promise((resolve) => setTimeout(resolve, 800));
  const closing = instructionsOf('placeOrders').slice(before);
  assert.equal(closing.length, 1, 'one closing order');
  assert.equal(closing[0].side, 'BACK');
  assert.equal(Number(closing[0].limitOrder.price), 2.0);
});

test('with bet confirmation on, a click opens the dialog and only its confirm places the bet', async () => {
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.confirmBetModal', true);`);
  const before = instructionsOf('placeOrders').length;
  await clickAt(await cellPoint(AWAY, 'back', 3.5));
  await session.waitFor(`return !!document.querySelector('[data-testid="confirm-bet-modal"]');`);
  assert.equal(await session.execute(`return document.querySelector('[data-testid="confirm-bet-runner"]').textContent;`), 'Away');
  assert.equal(instructionsOf('placeOrders').length, before, 'nothing placed before the confirm');
  await clickAt(await centreOf('[data-testid="confirm-bet"]'));
  const placed = await waitUntil(() => instructionsOf('placeOrders'), (all) => all.length === before + 1, 'the confirmed placement');
  assert.equal(placed[before].side, 'BACK');
  assert.equal(String(placed[before].selectionId), String(AWAY));
  assert.equal(Number(placed[before].limitOrder.price), 3.5);
  await session.waitFor(`return !document.querySelector('[data-testid="confirm-bet-modal"]');`);
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.confirmBetModal', false);`);
});

test('a suspended market refuses clicks', async () => {
  await session.waitFor(
    `const m = window.__KELVARIN_TEST__.marketData.snapshot()['${MARKET}']; return !!m && m.status === 'SUSPENDED';`,
    { timeoutMs: SUSPEND_AFTER_MS + 30000 },
  );
  const before = instructionsOf('placeOrders').length;
  await clickAt(await cellPoint(HOME, 'back', 2.1));
  await clickAt(await cellPoint(HOME, 'pnl', 2.0));
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal(instructionsOf('placeOrders').length, before, 'nothing sent while suspended');
  const dialogs = await session.execute(`return document.querySelectorAll('[role="dialog"]').length;`);
  assert.equal(dialogs, 0);
});

test('a settled runner shows its card', async () => {
  await session.waitFor(`return !!document.querySelector('[data-testid="ladder-runner-settled"]');`, { timeoutMs: SETTLE_AFTER_MS + 30000 });
  await session.waitFor(`return !!document.querySelector('[data-testid="ladder-runner-${HOME}"] [data-testid="settlement-outcome"]');`, { timeoutMs: 60000 });
  const outcome = await session.execute(`return document.querySelector('[data-testid="ladder-runner-${HOME}"] [data-testid="settlement-outcome"]').textContent;`);
  assert.equal(outcome, 'Won');
  // The fake settles the user's matched lay and closing back on Home; the card lists both.
  await session.waitFor(`return !!document.querySelector('[data-testid="ladder-runner-${HOME}"] [data-testid="settlement-bets-list"]');`, { timeoutMs: 60000 });
  const sides = await session.execute(
    `return [...document.querySelectorAll('[data-testid="ladder-runner-${HOME}"] [data-testid="settlement-bets-list"] li')].map((li) => li.firstElementChild.textContent).sort();`,
  );
  assert.deepEqual(sides, ['BACK', 'LAY']);
  const awayBets = await session.execute(`return !!document.querySelector('[data-testid="ladder-runner-${AWAY}"] [data-testid="settlement-no-bets"]');`);
  assert.equal(awayBets, true, 'the lapsed bet on Away was never matched, so nothing settles there');
  await captureWindow(session, 'ladder-runner-settled-card', { minColours: 8 });
});
