// The real executable of a test build against the fake exchange's HTTPS endpoints on loopback:
// "main" signs in through the form login and places, lists and cancels an order through the
// native order commands; the fake's own order book, asked directly, shows each step.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

const APP_KEY = 'e2e-app-key';
const TOKEN = 'e2e-orders-token-3a9e';
const MARKET = '1.200806927';
const SELECTION = 47972;
const ORDER_REF = 'e2e-order-1';

let session;
let fake;
let site;

// What the exchange itself holds, asked straight from the test.
const fakeRpc = (method, params) => fake.rpc(method, params, { appKey: APP_KEY, session: TOKEN });

async function fakeOrder() {
  const { currentOrders } = await fakeRpc('listCurrentOrders', { customerOrderRefs: [ORDER_REF] });
  assert.equal(currentOrders.length, 1, JSON.stringify(currentOrders));
  return currentOrders[0];
}

// A native command from main, its answer as {ok} or {err}.
function invoke(command, args) {
  return session.executeAsync(inPage(`return settle(bridge.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)}));`));
}

const betting = () => ({ bettingUrl: `${site}/exchange/betting/json-rpc/v1`, appKey: APP_KEY, ssoid: TOKEN });
const rpcBody = (method, params) =>
  JSON.stringify({ jsonrpc: '2.0', method: `SportsAPING/v1.0/${method}`, params, id: 1 });

before(async () => {
  fake = await startFakeExchange(
    { lifetimeMs: 150000, credentials: { appKey: APP_KEY, session: TOKEN, username: 'e2e-user', password: 'e2e-pw' } },
    { withCa: true },
  );
  site = `https://127.0.0.1:${fake.ready.httpsPort}`;
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN__ !== undefined;`);
});

after(async () => {
  await session?.stop();
  await fake?.stop();
});

test('main signs in through the form login', async () => {
  const answer = await invoke('exchange_login_native', {
    loginUrl: `${site}/api/login`,
    appKey: APP_KEY,
    username: 'e2e-user',
    password: 'e2e-pw',
  });
  assert.equal(answer.ok?.status, 200, JSON.stringify(answer));
  assert.equal(JSON.parse(answer.ok.body).token, TOKEN);
});

test('main places, lists and cancels an order, and the exchange holds each', async () => {
  const placed = await invoke('place_order_native', {
    ...betting(),
    customerOrderRef: ORDER_REF,
    body: rpcBody('placeOrders', {
      marketId: MARKET,
      customerRef: 'e2e-place-1',
      instructions: [
        {
          selectionId: SELECTION,
          handicap: 0,
          side: 'BACK',
          orderType: 'LIMIT',
          customerOrderRef: ORDER_REF,
          // Far above the best price to back, so it waits unmatched.
          limitOrder: { size: 2, price: 5, persistenceType: 'LAPSE' },
        },
      ],
    }),
  });
  assert.equal(placed.ok?.result?.status, 'SUCCESS', JSON.stringify(placed));
  const betId = placed.ok.result.instructionReports[0].betId;
  const onBook = await fakeOrder();
  assert.equal(onBook.betId, betId);
  assert.equal(onBook.status, 'EXECUTABLE');
  assert.equal(onBook.sizeRemaining, 2);

  const listed = await invoke('list_orders_native', {
    ...betting(),
    body: rpcBody('listCurrentOrders', { marketIds: [MARKET] }),
  });
  assert.deepEqual(
    listed.ok?.result?.currentOrders.map((order) => [order.betId, order.status]),
    [[betId, 'EXECUTABLE']],
    JSON.stringify(listed),
  );

  const cancelled = await invoke('cancel_order_native', {
    ...betting(),
    customerRef: 'e2e-cancel-1',
    idempotent: true,
    body: rpcBody('cancelOrders', { marketId: MARKET, instructions: [{ betId }] }),
  });
  assert.equal(cancelled.ok?.result?.status, 'SUCCESS', JSON.stringify(cancelled));
  assert.equal(cancelled.ok.result.instructionReports[0].sizeCancelled, 2);
  const off = await fakeOrder();
  assert.equal(off.status, 'EXECUTION_COMPLETE');
  assert.equal(off.sizeCancelled, 2);
});
