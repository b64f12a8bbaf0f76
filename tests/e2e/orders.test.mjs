// The bet service of "main" in a test build against the fake exchange: a placement whose answer
// is lost is found by its reference and never sent twice, one that cannot be found is reported
// as unknown, and a bet is placed, moved, changed to persist and cancelled, each step read back
// from the fake's own book and request log; a market with a bet delay shows its countdown.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { connect } from 'node:tls';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { captureWindow } from './screenshot.mjs';
import { acceptTerms } from './terms.mjs';
import { waitUntil } from './waiting.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

const APP_KEY = 'e2e-orders-app-key';
const TOKEN = 'e2e-orders-token-8c1f';
const MARKET = '1.200806927';
const DELAYED = '1.300000001';
const HOME = 47972;
const EMPTY_LISTING = JSON.stringify({ jsonrpc: '2.0', result: { currentOrders: [], moreAvailable: false }, id: 1 });
const UNKNOWN_PT =
  'Status da aposta desconhecido — NÃO foi reenviada. Verifique as apostas abertas antes de tentar de novo.';

const market = (marketId, betDelay) => ({
  marketId, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', inPlay: false,
  marketStartTime: '2030-01-01T12:00:00.000Z', betDelay, betDelayModels: [],
  event: { id: '30000001', name: 'Home v Away', countryCode: 'GB', timezone: 'Europe/London' },
  eventType: { id: '1', name: 'Soccer' }, competition: { id: '10932509', name: 'Test League' },
  runners: [
    { selectionId: HOME, runnerName: 'Home', handicap: 0, status: 'ACTIVE', availableToBack: [[2.0, 150]], availableToLay: [[2.02, 120]] },
    { selectionId: 47973, runnerName: 'Away', handicap: 0, status: 'ACTIVE', availableToBack: [[3.1, 90]], availableToLay: [[3.15, 70]] },
  ],
});

let fake;
let session;
let site;
let stream;

// The account's order stream as the fake sends it, read straight from its socket.
function watchOrderStream() {
  const lines = [];
  let partial = '';
  const socket = connect({ host: '127.0.0.1', port: fake.ready.streamPort, ca: readFileSync(fake.ready.caFile), servername: 'stream-api.test' });
  socket.setEncoding('utf8');
  socket.on('data', (chunk) => {
    const parts = (partial + chunk).split('\r\n');
    partial = parts.pop();
    for (const part of parts) if (part) lines.push(JSON.parse(part));
  });
  socket.on('error', () => undefined);
  socket.write(`${JSON.stringify({ op: 'authentication', id: 1, appKey: APP_KEY, session: TOKEN })}\r\n`);
  socket.write(`${JSON.stringify({ op: 'orderSubscription', id: 2, heartbeatMs: 5000 })}\r\n`);
  // Every unmatched order the stream has shown for a bet, in order.
  const ordersOf = (betId) =>
    lines.filter((line) => line.op === 'ocm').flatMap((line) => (line.oc ?? []).flatMap((oc) => (oc.orc ?? []).flatMap((orc) => orc.uo ?? [])))
      .filter((uo) => uo.id === betId);
  return { ordersOf, close: () => socket.destroy() };
}

// What the exchange itself holds, asked straight from the test.
const fakeRpc = (method, params) => fake.rpc(method, params, { appKey: APP_KEY, session: TOKEN });

const byRef = async (ref) => (await fakeRpc('listCurrentOrders', { customerOrderRefs: [ref] })).currentOrders;
const byBet = async (betId) => (await fakeRpc('listCurrentOrders', { betIds: [betId] })).currentOrders[0];
const rpcCalls = (method) => fake.bettingCalls(method);

// A member of main's bet service, called as a view calls it; its outcome comes back.
const betService = (member, ...args) =>
  session.executeAsync(
    inPage(`return window.__KELVARIN_TEST__.orders.betService().${member}(...${JSON.stringify(args)});`),
  );
const toasts = () =>
  session.execute(`return [...document.querySelectorAll('.Toastify__toast')].map((t) => t.textContent);`);
// Captures the window once the toast with this text has finished coming in.
async function captureToast(text, name) {
  await session.waitFor(
    `return [...document.querySelectorAll('.Toastify__toast')].some((t) => t.textContent === arguments[0] && !/enter/.test(t.className));`,
    { args: [text] },
  );
  await captureWindow(session, name);
}

before(async () => {
  fake = await startFakeExchange(
    {
      lifetimeMs: 170000,
      credentials: { appKey: APP_KEY, session: TOKEN },
      markets: [market(MARKET, 0), market(DELAYED, 2)],
      faults: [
        // The first placement is carried out but never answered; the first listing of it is empty
        // (the listing of open bets at login takes the other empty answer).
        { kind: 'close_after_execute', method: 'SportsAPING/v1.0/placeOrders', times: 1 },
        { kind: 'http_status', status: 200, body: EMPTY_LISTING, method: 'SportsAPING/v1.0/listCurrentOrders', times: 2 },
        // The second is read and dropped: no order carries its reference.
        { kind: 'close_after_request', method: 'SportsAPING/v1.0/placeOrders', times: 1 },
      ],
    },
    { withCa: true, requestLog: true },
  );
  site = `https://127.0.0.1:${fake.ready.httpsPort}`;
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.session !== undefined;`);
  await acceptTerms(session);
  const row = await session.execute(
    `return window.__KELVARIN_TEST__.session.loopbackJurisdiction('${site}', { appKey: '${APP_KEY}', hasLogoutTimer: true });`,
  );
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.language', 'pt');`);
  await session.execute(
    `window.__KELVARIN_TEST__.session.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: 'e2e-vendor', appKey: '${APP_KEY}', exchange: arguments[0] });`,
    [row],
  );
  await session.waitFor(`const o = window.__KELVARIN_TEST__.orders; return !!(o && o.betService());`);
  await waitUntil(() => rpcCalls('listCurrentOrders'), (calls) => calls.length === 1, 'the listing of open bets at login');
  stream = watchOrderStream();
});

after(async () => {
  stream?.close();
  await session?.stop();
  await fake?.stop();
});

const back = (price, extra = {}) => ({ marketId: MARKET, selectionId: HOME, side: 'BACK', price, size: 2, ...extra });

test('a placement whose answer is lost is found by its reference on the second listing and sent once', async () => {
  const outcome = await betService('placeBet', back(5), {}, null, { source: 'grid' });
  assert.equal(outcome.status, 'success', JSON.stringify(outcome));
  assert.equal(outcome.report._reconciled, true);
  const [order] = await byRef(outcome.customerOrderRef);
  assert.equal(outcome.report.instructionReports[0].betId, order.betId);
  assert.match(outcome.customerOrderRef, /^tr-[0-9a-f]{18}$/);
  const byReference = () =>
    rpcCalls('listCurrentOrders').map((r) => JSON.parse(r.body).params).filter((params) => params.customerOrderRefs && params.dateRange);
  const listings = await waitUntil(byReference, (calls) => calls.length >= 2, 'two listings by reference');
  assert.equal(rpcCalls('placeOrders').length, 1, 'the placement went out once');
  assert.deepEqual(listings, [
    { customerOrderRefs: [outcome.customerOrderRef], dateRange: {} },
    { customerOrderRefs: [outcome.customerOrderRef], dateRange: {} },
  ], JSON.stringify(rpcCalls('listCurrentOrders').map((r) => [r.connection, r.body])));
  await betService('cancelBet', { bets: [{ betId: order.betId }], marketId: MARKET });
});

test('a placement no order answers to is reported unknown, never placed and never sent again', async () => {
  const before = rpcCalls('placeOrders').length;
  const outcome = await betService('placeBet', back(6), {}, null, { source: 'grid' });
  assert.deepEqual({ status: outcome.status, code: outcome.code, error: outcome.error }, { status: 'unknown', code: 'AMBIGUOUS', error: UNKNOWN_PT });
  assert.match(outcome.customerOrderRef, /^tr-[0-9a-f]{18}$/);
  assert.deepEqual(await byRef(outcome.customerOrderRef), []);
  assert.equal(rpcCalls('placeOrders').length, before + 1);
  const shown = await waitUntil(toasts, (texts) => texts.includes(UNKNOWN_PT), 'the unknown-outcome toast');
  assert.ok(shown.every((text) => !/placed|colocada/i.test(text)), JSON.stringify(shown));
  await captureToast(UNKNOWN_PT, 'orders-unknown-outcome');
});

test('a bet is placed, moved, set to persist and cancelled through the bet service, as the exchange shows', async () => {
  const placed = await betService('placeBet', back(5), {}, null, { source: 'grid' });
  assert.equal(placed.status, 'success', JSON.stringify(placed));
  const logged = await waitUntil(
    () => rpcCalls('placeOrders').map((r) => JSON.parse(r.body).params),
    (bodies) => bodies.some((params) => params.instructions[0].customerOrderRef === placed.customerOrderRef),
    'the placement in the request log',
  );
  const body = logged.find((params) => params.instructions[0].customerOrderRef === placed.customerOrderRef);
  assert.deepEqual(body.instructions[0], {
    orderType: 'LIMIT', selectionId: String(HOME), handicap: '0', side: 'BACK', customerOrderRef: placed.customerOrderRef,
    limitOrder: { size: '2.00', price: '5', persistenceType: 'LAPSE' },
  });
  const betId = placed.report.instructionReports[0].betId;
  assert.equal((await byBet(betId)).status, 'EXECUTABLE');

  const moved = await betService(
    'replaceBet', { bets: [{ betId, side: 'BACK', selectionId: HOME, customerOrderRef: placed.customerOrderRef }], marketId: MARKET, newPrice: 5.5 }, {},
  );
  assert.equal(moved.status, 'success', JSON.stringify(moved));
  const newBetId = moved.report.instructionReports[0].placeInstructionReport.betId;
  assert.equal((await byBet(betId)).status, 'EXECUTION_COMPLETE');
  const fresh = await byBet(newBetId);
  assert.deepEqual([fresh.status, fresh.priceSize.price, fresh.priceSize.size], ['EXECUTABLE', 5.5, 2]);

  const persisted = await betService('updateBet', { marketId: MARKET, bets: [{ betId: newBetId }], newPersistenceType: 'persist' });
  assert.equal(persisted.status, 'success', JSON.stringify(persisted));
  assert.equal((await byBet(newBetId)).persistenceType, 'PERSIST');
  await waitUntil(toasts, (texts) => texts.includes('Bet moved to new persistence type'), 'the persistence toast');
  await captureToast('Bet moved to new persistence type', 'orders-persistence-toast');

  const cancelled = await betService('cancelBet', { bets: [{ betId: newBetId }], marketId: MARKET });
  assert.equal(cancelled.status, 'success', JSON.stringify(cancelled));
  const off = await byBet(newBetId);
  assert.deepEqual([off.status, off.sizeCancelled], ['EXECUTION_COMPLETE', 2]);
  const seen = (id) => waitUntil(() => stream.ordersOf(id), (uos) => uos.some((uo) => uo.status === 'EC'), `bet ${id} complete on the order stream`);
  const first = await seen(betId);
  assert.equal(first[0].p, 5);
  const last = await seen(newBetId);
  assert.deepEqual([last[0].p, last.at(-1).sc, last.at(-1).pt], [5.5, 2, 'P']);
  await waitUntil(
    () => rpcCalls('cancelOrders').map((r) => JSON.parse(r.body).params),
    (bodies) => bodies.some((params) => JSON.stringify(params) === JSON.stringify({ marketId: MARKET, instructions: [{ betId: newBetId }] })),
    'the cancellation in the request log',
  );
  const [replaceRequest] = await waitUntil(() => rpcCalls('replaceOrders'), (calls) => calls.length === 1, 'one replacement');
  assert.deepEqual(JSON.parse(replaceRequest.body).params, { marketId: MARKET, instructions: [{ betId, newPrice: '5.5' }] });
  assert.ok(replaceRequest.headers.some(([name, value]) => name.toLowerCase() === 'x-authentication' && value === TOKEN));
});

test('a placement on a market with a bet delay counts its seconds down while the exchange holds it', async () => {
  const key = `${DELAYED}@@${HOME}@@2`;
  await session.execute(
    `window.__placing = window.__KELVARIN_TEST__.orders.betService().placeBet(arguments[0], { betDelay: 2 }, null, { source: 'grid' });`,
    [{ marketId: DELAYED, selectionId: HOME, side: 'BACK', price: 2, size: 2 }],
  );
  const counting = await session.waitFor(`const c = window.__KELVARIN_TEST__.orders.countdowns(); return c['${key}'] !== undefined && c;`);
  assert.ok(counting[key] >= 1 && counting[key] <= 2, JSON.stringify(counting));
  const outcome = await session.executeAsync(inPage(`return window.__placing;`));
  assert.equal(outcome.status, 'success', JSON.stringify(outcome));
  assert.equal(outcome.report.instructionReports[0].orderStatus, 'EXECUTION_COMPLETE');
  await session.waitFor(`return window.__KELVARIN_TEST__.orders.countdowns()['${key}'] === undefined;`, { timeoutMs: 8000 });
});

test('open bets of main list the account current orders with their market catalogues', async () => {
  const { currentOrders } = await fakeRpc('listCurrentOrders', {});
  const expected = currentOrders.map((order) => order.betId).sort();
  await session.executeAsync(inPage(`return window.__KELVARIN_TEST__.orders.fetchOpenBets();`));
  const open = await session.waitFor(
    `const open = window.__KELVARIN_TEST__.orders.openBets(); return open.length === ${expected.length} && open;`,
  );
  assert.deepEqual(open.map((order) => order.betId).sort(), expected);
});
