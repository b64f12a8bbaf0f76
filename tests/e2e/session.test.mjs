// The session core of a test build against the fake exchange on loopback: a session written in
// "main" reaches a second window, the page keeps the token alive with its jurisdiction's key
// after arming the native side, the native side takes over when the page falls silent, and the
// page claims before calling after a long silence.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { logEvents, startWatchedKelvarin } from './kelvarin-run.mjs';
import { waitUntil as waitFor } from './waiting.mjs';
import { inPage } from './webdriver.mjs';

const APP_KEY = 'e2e-session-app-key';
const TOKEN = 'e2e-session-token-4d2a';
const VENDOR_ID = 'fake-vendor-client-id';
const SECOND = '1_2:::marketView';
const SILENCE_MS = 6000;
const ARM_DETAIL = 'cmd=arm allowed=yes host=127.0.0.1 headers=X-Application,X-Authentication,Accept,Content-Type';

let fake;
let run;
let session;
let mainHandle;
let secondHandle;
let row;

const hook = `window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.session`;
// The detail of each line of an event, without the line's time and status fields.
const details = (event) => logEvents(run.log(), event).map((line) => line.replace(/^.* attempts=\d+ ?/, ''));
const header = (request, name) => request.headers.find(([key]) => key.toLowerCase() === name.toLowerCase())?.[1];
const keepAlives = () => fake.requests().filter((r) => r.method === 'POST' && r.target === '/api/keepAlive');

// What `read` answers once `predicate` accepts it.
const waitUntil = (read, predicate, what, timeoutMs = 15000) => waitFor(read, predicate, what, timeoutMs, () => run.log());
const waitForDetails = (event, predicate, timeoutMs) => waitUntil(() => details(event), predicate, `${event} lines`, timeoutMs);
const waitForRequests = (predicate) => waitUntil(() => fake.requests(), predicate, 'the requests');

before(async () => {
  fake = await startFakeExchange(
    { lifetimeMs: 170000, credentials: { appKey: APP_KEY, session: TOKEN } },
    { withCa: true, requestLog: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  process.env.KELVARIN_TEST_KEEPALIVE_SILENCE_MS = String(SILENCE_MS);
  run = await startWatchedKelvarin();
  session = run.session;
  mainHandle = await session.command('GET', '/window');
  await session.waitFor(`return ${hook} !== undefined;`);
  row = await session.execute(
    `return ${hook}.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' });`,
  );
});

after(async () => {
  await run?.stop();
  fake?.stop();
});

test('a session written to "core" in main is seen by an open second window', async () => {
  const created = await session.executeAsync(
    inPage(`return settle(bridge.invoke('plugin:window|create', {
      options: { label: '${SECOND}', url: 'index.html', title: 'Second', width: 400, height: 650 } }));`),
  );
  assert.deepEqual(created, { ok: null });
  secondHandle = await session.waitForOtherWindow(mainHandle);
  assert.ok(secondHandle, 'the driver sees the second window');
  await session.command('POST', '/window', { handle: secondHandle });
  assert.equal(await session.waitFor(`return ${hook} && ${hook}.core().isLoggedIn === false;`), true);

  await session.command('POST', '/window', { handle: mainHandle });
  await session.execute(
    `${hook}.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: '${VENDOR_ID}', appKey: '${APP_KEY}', exchange: arguments[0] });`,
    [row],
  );
  await session.command('POST', '/window', { handle: secondHandle });
  const seen = await session.waitFor(`const core = ${hook}.core(); return core.isLoggedIn && core;`);
  assert.equal(seen.exchangeToken, TOKEN);
  assert.equal(seen.appKey, APP_KEY);
  assert.deepEqual(seen.exchange, row);
  await session.command('POST', '/window', { handle: mainHandle });
});

test('the page keeps the token alive with the jurisdiction key, arming the native side first', async () => {
  await waitForRequests(() => keepAlives().length > 0);
  const [first] = keepAlives();
  assert.equal(header(first, 'X-Application'), APP_KEY);
  assert.equal(header(first, 'X-Authentication'), TOKEN);
  await waitForDetails('keepalive-ok', (lines) => lines.length > 0);
  const text = run.log();
  // Logged out at start, the page disarmed the native side; logged in, it armed it before its call.
  assert.deepEqual(details('keepalive-cmd-tap'), ['cmd=disarm', ARM_DETAIL]);
  assert.ok(text.indexOf(ARM_DETAIL) < text.indexOf(' event=keepalive-ok '), 'armed before the call succeeded');
  assert.deepEqual(details('keepalive-ok'), [`reason=boot ssoidLen=${TOKEN.length} vcid=${VENDOR_ID} win=main`]);
  assert.ok(!text.includes(TOKEN), 'the token is never logged');
});

test('when the page falls silent the native side takes over with the request the page armed', async () => {
  await waitForDetails('keepalive-native', (lines) => lines.length > 0, SILENCE_MS + 15000);
  assert.deepEqual(details('keepalive-native'), ['reason=takeover http=200 status=SUCCESS']);
  assert.equal(logEvents(run.log(), 'keepalive-takeover').length, 1);
  await waitForRequests(() => keepAlives().length === 2);
  const [page, native] = keepAlives();
  for (const name of ['X-Application', 'X-Authentication', 'Accept', 'Content-Type']) {
    assert.equal(header(native, name), header(page, name), name);
  }
  assert.equal(details('keepalive-ok').length, 1, 'the page itself stayed silent');
});

test('after a long silence the page claims first, and is refused while the native keep-alive is recent', async () => {
  const result = await session.executeAsync(
    inPage(`
      const keepAlive = window.__KELVARIN_TEST__.session.keepAlive;
      keepAlive.shiftClock(20 * 60 * 1000);
      return keepAlive.request('e2e');
    `),
  );
  assert.equal(result.status, 'throttled');
  assert.ok(result.waitMs >= 216000 && result.waitMs <= 324000, `the throttle of a 4 to 6 minute interval: ${result.waitMs}`);
  await waitForDetails('keepalive-native-throttled', (lines) => lines.length > 0);
  assert.deepEqual(details('keepalive-cmd-tap'), ['cmd=disarm', ARM_DETAIL, `cmd=claim gapMs=${result.waitMs} granted=no`]);
  assert.equal(keepAlives().length, 2, 'nothing more was sent');
});

test('logging out closes the other window, disarms the native side and tells the exchange', async () => {
  await session.executeAsync(
    inPage(`await window.__KELVARIN_TEST__.session.logoutUser({
      exchangeToken: '${TOKEN}', exchange: arguments[0], keepUsername: false, reason: 'e2e' });`),
    [row],
  );
  const taps = await waitForDetails('keepalive-cmd-tap', (lines) => lines.length === 4);
  assert.equal(taps.at(-1), 'cmd=disarm');
  assert.deepEqual(await session.execute(`return ${hook}.core().exchangeToken;`), null);
  const requests = await waitForRequests((all) => all.some((r) => r.target === '/api/logout'));
  const logout = requests.find((r) => r.target === '/api/logout');
  assert.equal(header(logout, 'X-Authentication'), TOKEN);
  assert.equal(header(logout, 'X-Application'), APP_KEY);
  const labels = () => session.executeAsync(inPage(`return bridge.invoke('plugin:window|get_all_windows');`));
  assert.deepEqual(await waitUntil(labels, (open) => open.length === 1, 'the other window closed'), ['main']);
  assert.deepEqual(details('logout'), ['reason=e2e keepUsername=0 win=main']);
});
