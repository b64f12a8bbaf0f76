// The order views of a test build against the fake exchange: a stop loss armed through the
// triggers bar and the bet confirmation closes a matched back with one lay at the runner's best
// price once the market moves through it; the bets panel shows both matched; closing a market
// window with unmatched bets or an armed trigger asks first, and its confirm is off when it shows.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { captureWindow } from './screenshot.mjs';
import { acceptTerms } from './terms.mjs';
import { waitUntil, switchToWindow } from './waiting.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

const APP_KEY = 'e2e-bets-app-key';
const TOKEN = 'e2e-bets-token-7d20';
const MARKET = '1.200806927';
const VIEW = '1_200806927:::marketView';
const HOME = 47972;
const market = {
  marketId: MARKET, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', inPlay: false,
  marketStartTime: '2030-01-01T12:00:00.000Z', betDelay: 0, betDelayModels: [],
  event: { id: '30000001', name: 'Home v Away', countryCode: 'GB', timezone: 'Europe/London' },
  eventType: { id: '1', name: 'Soccer' }, competition: { id: '10932509', name: 'Test League' },
  runners: [
    { selectionId: HOME, runnerName: 'Home', handicap: 0, status: 'ACTIVE', availableToBack: [[3.0, 150]], availableToLay: [[3.05, 120]] },
    { selectionId: 47973, runnerName: 'Away', handicap: 0, status: 'ACTIVE', availableToBack: [[2.5, 90]], availableToLay: [[2.52, 70]] },
  ],
};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
let fake;
let session;
let mainHandle;

const placements = () =>
  fake.bettingCalls('placeOrders')
    .map((r) => JSON.parse(r.body).params.instructions[0]);

const visible = (testId) => session.waitFor(`return document.querySelector('[data-testid="${testId}"]') !== null;`);
const triggerRows = () =>
  session.execute(`return [...document.querySelectorAll('[data-testid="trigger-row"]')].map((row) => [row.dataset.type, row.dataset.status]);`);

const switchTo = (label) => switchToWindow(session, label);
const labels = () => session.executeAsync(inPage(`return (await bridge.invoke('plugin:window|get_all_windows')).sort();`));

// Watches the page for the close warning and records, from the moment it is added to the page,
// whether its confirm button is off and that it comes on; a click at once must not confirm. The
// exact hold is the modal's unit test's, on a fake clock: on a busy machine the observer itself
// can run late, so a time taken here says nothing. The button is read afresh each time, as a
// warning asked again is a new one.
const WATCH_WARNING = `
  window.__warningSeen = null;
  const confirmButton = () => document.querySelector('[data-testid="closePositionsWarning-confirm"]');
  const observer = new MutationObserver(() => {
    const confirm = confirmButton();
    if (!confirm) return;
    observer.disconnect();
    const seen = { disabledAtOnce: confirm.disabled, cameOn: false };
    confirm.click();
    const poll = () => {
      const current = confirmButton();
      if (!current || current.disabled) return setTimeout(poll, 5);
      seen.cameOn = true;
      window.__warningSeen = seen;
    };
    poll();
  });
  observer.observe(document.body, { childList: true, subtree: true });
  return true;`;

before(async () => {
  fake = await startFakeExchange(
    { lifetimeMs: 300000, credentials: { appKey: APP_KEY, session: TOKEN }, markets: [market] },
    { withCa: true, requestLog: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.session !== undefined;`);
  await acceptTerms(session);
  mainHandle = await session.command('GET', '/window');
  // The main window merges the stream itself only with undock mode off.
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.undockMode', false);`);
  await session.executeAsync(inPage(`await bridge.invoke('plugin:window|set_size', { value: { width: 1100, height: 720 } }); return true;`));
  const row = await session.execute(
    `return { ...window.__KELVARIN_TEST__.session.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' }),
              streamPort: '${fake.ready.streamPort}' };`,
  );
  await session.execute(
    `window.__KELVARIN_TEST__.session.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: 'e2e-vendor', appKey: '${APP_KEY}', exchange: arguments[0] });`,
    [row],
  );
  await session.waitFor(`const o = window.__KELVARIN_TEST__.orders; return !!(o && o.betService());`);
  await session.execute(`window.__KELVARIN_TEST__.marketData.openEmpty('${MARKET}');`);
  await session.execute(`location.hash = '#/bets-preview';`);
  await session.waitFor(`const b = document.querySelector('[data-testid="entry-back-${HOME}"]');
    return b && b.textContent === '3' && b.closest('[data-testid="entry-runner"]').textContent.startsWith('Home');`).catch(async (error) => {
    const seen = await session.execute(`return { hash: location.hash, page: document.body.innerText.slice(0, 1500),
      markets: window.__KELVARIN_TEST__.marketData.snapshot() };`);
    const sent = fake.streamLines().map((entry) => entry.line.slice(0, 200));
    throw new Error(`${error.message}\n${JSON.stringify(seen).slice(0, 1500)}\n${JSON.stringify(sent).slice(0, 600)}\n${session.output().slice(-6000)}`);
  });
});

after(async () => {
  await session?.stop();
  await fake?.stop();
});

test('a stop loss armed in the triggers bar closes a matched back with one lay at the best price once the market moves through it', async () => {
  await session.click('[data-testid="trigger-pill-stopLoss"]');
  await session.waitFor(`return document.querySelector('[data-testid="trigger-pill-stopLoss"]').getAttribute('aria-pressed') === 'true';`);
  assert.equal(await session.execute(`return document.querySelector('[data-testid="trigger-value-stopLoss"]').textContent;`), '4 ticks');

  await session.click(`[data-testid="entry-back-${HOME}"]`);
  await visible('confirm-bet-modal');
  await session.typeInto('[data-testid="confirm-bet-amount"]', '10');
  assert.equal(await session.execute(`return document.querySelector('[data-testid="confirm-bet-amount"]').value;`), '10');
  assert.equal(await session.execute(`return document.querySelector('[data-testid="odds-input"]').value;`), '3');
  assert.equal(await session.execute(`return document.querySelector('[data-testid="confirm-bet-runner"]').textContent;`), 'Home');
  await captureWindow(session, 'bets-entry-and-triggers-bar');
  await session.click('[data-testid="confirm-bet"]');

  const [parent] = await waitUntil(placements, (list) => list.length === 1, 'the back placement');
  assert.deepEqual([parent.side, Number(parent.limitOrder.price), Number(parent.limitOrder.size)], ['BACK', 3, 10]);
  // Matched at once against the 150 offered at 3.0: the stop watches 4 ticks above, at 3.2.
  assert.deepEqual(await waitUntil(triggerRows, (rows) => rows.some(([, status]) => status === 'WATCHING'), 'the watching stop'), [['stop_loss', 'WATCHING']]);
  assert.match(await session.execute(`return document.querySelector('[data-testid="trigger-row"]').textContent;`), /LAY @ 3\.2/);

  fake.move({ marketId: MARKET, runners: [{ selectionId: HOME, availableToBack: [[3.0, 0], [3.2, 50]], availableToLay: [[3.05, 0], [3.25, 80]] }] });
  await waitUntil(triggerRows, (rows) => rows.length === 0, 'the stop gone from the panel');
  await waitUntil(placements, (list) => list.length >= 2, 'the closing lay');
  await sleep(1500);
  const closing = placements().slice(1);
  assert.equal(closing.length, 1, JSON.stringify(closing));
  // The market hedges by default: the lay evens the profit, 10 × 3.0 / 3.2.
  assert.deepEqual([closing[0].side, Number(closing[0].limitOrder.price), Number(closing[0].limitOrder.size)], ['LAY', 3.2, 9.38]);
  assert.equal(closing[0].selectionId, String(HOME));
});

test('the bets panel shows the open market, the matched back and its closing lay', async () => {
  const counts = () => session.execute(`return [document.querySelectorAll('[data-testid="unmatched-bet-row"]').length,
    document.querySelectorAll('[data-testid="matched-bet-row"]').length, window.__KELVARIN_TEST__.marketData.marketContext()];`);
  // The lay asked 3.2 and the exchange gave it the better 3.05 still offered.
  await waitUntil(counts, ([unmatchedRows, matchedRows]) => unmatchedRows === 0 && matchedRows === 2, 'the back and its closing lay matched');
  const rows = await session.execute(`return {
    market: document.querySelector('[data-testid="active-market-${MARKET}"]').textContent,
    matched: [...document.querySelectorAll('[data-testid="matched-bet-row"]')].map((row) => [row.dataset.side, row.textContent]),
  };`);
  assert.match(rows.market, /Home v Away|Match Odds/);
  assert.deepEqual(rows.matched.map(([side]) => side).sort(), ['back', 'lay']);
  assert.match(rows.matched.find(([side]) => side === 'lay')[1], /Home.*9\.38.*3\.05/);
  assert.match(rows.matched.find(([side]) => side === 'back')[1], /Home.*10.*3/);
  await captureWindow(session, 'bets-panel');
});

test('closing the market window with unmatched bets asks first; its confirm is off at first and cancel keeps it open', async () => {
  const created = await session.executeAsync(
    inPage(`return settle(bridge.invoke('plugin:window|create', { options: { label: '${VIEW}', url: 'index.html', title: 'Market', width: 700, height: 520 } }));`),
  );
  assert.deepEqual(created, { ok: null });
  await waitUntil(labels, (list) => list.includes(VIEW), 'the market window');
  await switchTo(VIEW);
  // The market on screen behind the warning, not its loading cover.
  await session.waitFor(`return !!document.querySelector('[data-testid="ladder-slot"], [data-testid="market-view-title"]')
    && document.querySelector('[data-testid="loading"]') === null;`);
  await session.waitFor(`const o = window.__KELVARIN_TEST__?.orders; return !!(o && o.betService());`);
  // A back at 5 rests: nothing is offered that high.
  const resting = await session.executeAsync(inPage(`
    const outcome = await window.__KELVARIN_TEST__.orders.betService().placeBet(
      { marketId: '${MARKET}', selectionId: ${HOME}, side: 'BACK', price: 5, size: 2 }, {}, null, { source: 'grid' });
    return outcome.status;`));
  assert.equal(resting, 'success');
  await session.waitFor(`const m = window.__KELVARIN_TEST__?.marketData?.marketContext(); return !!(m && m.unMatchedBets.length === 1);`);

  await session.execute(WATCH_WARNING);
  await session.click('[data-testid="titlebar-close"]');
  const seen = await session.waitFor(`return window.__warningSeen;`);
  assert.deepEqual(seen, { disabledAtOnce: true, cameOn: true });
  const text = await session.execute(`return document.querySelector('[data-testid="closePositionsWarning"]').textContent;`);
  assert.match(text, /You still have (unmatched bets|a position in this market)/);
  assert.match(text, /you have 1 unmatched bet/i);
  await captureWindow(session, 'bets-close-warning');
  await session.click('[data-testid="closePositionsWarning-cancel"]');
  await session.waitFor(`return document.querySelector('[data-testid="closePositionsWarning"]') === null;`);
  assert.ok((await labels()).includes(VIEW), 'the window stays open');
});

test('closing the market window with an armed trigger asks first, and confirming closes it', async () => {
  // A stop armed in this window by a ladder placement here.
  const armed = await session.executeAsync(inPage(`
    const outcome = await window.__KELVARIN_TEST__.orders.betService().placeBet(
      { marketId: '${MARKET}', selectionId: ${HOME}, side: 'LAY', price: 2.5, size: 2 }, { stopLoss: { on: true, value: 4 } });
    return outcome.status;`));
  assert.equal(armed, 'success');
  await session.waitFor(`return window.__KELVARIN_TEST__.orders.triggers().length === 1;`);
  await session.execute(WATCH_WARNING);
  await session.click('[data-testid="titlebar-close"]');
  const warning = await session.waitFor(`const d = document.querySelector('[data-testid="closePositionsWarning"]'); return d && d.textContent;`);
  assert.match(warning, /You still have active triggers/);
  await session.waitFor(`return window.__warningSeen;`);
  await session.click('[data-testid="closePositionsWarning-confirm"]');
  await session.command('POST', '/window', { handle: mainHandle });
  await waitUntil(labels, (list) => !list.includes(VIEW), 'the market window closed');
});
