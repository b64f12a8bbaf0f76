// The single-sign-on window of a test build against the fake exchange's sign-on pages on
// loopback: one result reaches "main", the window closes, and the log never holds the token.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

const TOKEN = 'e2e-session-token-5b1f';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let session;
let fake;
let site;

function connectionLog() {
  const log = join(session.configDir, 'kelvarin', 'connection.log');
  return existsSync(log) ? readFileSync(log, 'utf8') : '';
}

async function waitForLog(predicate) {
  const deadline = Date.now() + 15000;
  while (!predicate(connectionLog()) && Date.now() < deadline) await sleep(100);
  return connectionLog();
}

async function loginResults() {
  return session.execute(`return window.__loginResults;`);
}

async function windowLabels() {
  return session.executeAsync(inPage(`return bridge.invoke('plugin:window|get_all_windows');`));
}

async function waitForLabels(predicate) {
  const deadline = Date.now() + 15000;
  let labels = await windowLabels();
  while (!predicate(labels) && Date.now() < deadline) {
    await sleep(100);
    labels = await windowLabels();
  }
  return labels;
}

before(async () => {
  // Signs in at once and hands the session over in a cookie.
  fake = await startFakeExchange({
    lifetimeMs: 150000,
    credentials: { session: TOKEN },
    sso: { delivery: 'cookie', autoLogin: true, lastLoginDate: '2030-01-01T10:00:00Z' },
  });
  site = `https://127.0.0.1:${fake.ready.httpsPort}`;
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN__ !== undefined;`);
  await session.executeAsync(
    inPage(`
      window.__loginResults = [];
      await bridge.invoke('plugin:event|listen', { event: 'interactive-login-result' });
      bridge.listen('interactive-login-result', (e) => window.__loginResults.push(e.payload));
    `),
  );
});

after(async () => {
  try {
    await session?.stop();
  } finally {
    await fake?.stop();
  }
});

test('a sign-in whose session comes in a cookie gives main one success and closes the window', async () => {
  const redirect = `${site}/kelvarin-auth-complete`;
  const opened = await session.executeAsync(
    inPage(`return settle(bridge.invoke('open_betfair_login', {
      loginUrl: '${site}/view/login?product=fake-app-key&url=' + encodeURIComponent('${redirect}'),
      redirectTarget: '${redirect}',
    }));`),
  );
  assert.deepEqual(opened, { ok: null });
  const deadline = Date.now() + 15000;
  while ((await loginResults()).length === 0 && Date.now() < deadline) await sleep(100);
  assert.deepEqual(await loginResults(), [
    { outcome: 'success', token: TOKEN, lastLoginDate: '2030-01-01T10:00:00Z', errorCode: null },
  ]);
  assert.deepEqual(await waitForLabels((labels) => !labels.includes('betfair-login')), ['main']);
  await sleep(500);
  assert.equal((await loginResults()).length, 1, 'exactly one result');
});

test('closing the window by hand gives one cancellation', async () => {
  await session.execute(`window.__loginResults = [];`);
  // Without a return address the page only shows an error and stays.
  const opened = await session.executeAsync(
    inPage(`return settle(bridge.invoke('open_betfair_login', {
      loginUrl: '${site}/view/login', redirectTarget: '${site}/kelvarin-auth-complete' }));`),
  );
  assert.deepEqual(opened, { ok: null });
  await waitForLabels((labels) => labels.includes('betfair-login'));
  await waitForLog((text) => text.split('nav=first').length === 3);
  const again = await session.executeAsync(
    inPage(`return settle(bridge.invoke('open_betfair_login', {
      loginUrl: '${site}/view/login', redirectTarget: '${site}/kelvarin-auth-complete' }));`),
  );
  assert.deepEqual(again, { err: 'LOGIN_WINDOW_ALREADY_OPEN' });
  await session.executeAsync(inPage(`return settle(bridge.invoke('close_betfair_login'));`));
  assert.deepEqual(await waitForLabels((labels) => !labels.includes('betfair-login')), ['main']);
  await sleep(500);
  assert.deepEqual(await loginResults(), [{ outcome: 'cancelled', token: null, lastLoginDate: null, errorCode: null }]);
});

test('an outside page is refused before any window opens', async () => {
  const refused = await session.executeAsync(
    inPage(`return settle(bridge.invoke('open_betfair_login', {
      loginUrl: 'https://evil.example/login', redirectTarget: '${site}/done' }));`),
  );
  assert.deepEqual(refused, { err: 'login url must be a Betfair host' });
});

test('the connection log tells the story without the token', async () => {
  const text = await waitForLog((t) => t.includes('reason=host-not-allowed'));
  const events = text
    .split('\n')
    .map((l) => l.match(/ event=(interactive-login-\S+) .*?attempts=\d+ ?(.*)$/))
    .filter(Boolean)
    .map((m) => `${m[1]} ${m[2]}`.trim());
  assert.deepEqual(events, [
    'interactive-login-open',
    'interactive-login-built thread=async',
    'interactive-login-nav nav=first host=127.0.0.1',
    'interactive-login-redirect token=not-in-url queryKeys=loginStatus,lastLoginDate fragment=no fragmentKeys=<none>',
    'interactive-login-result outcome=success err= via=cookie cookieNames=ssoid ssoid=yes',
    'interactive-login-open',
    'interactive-login-built thread=async',
    'interactive-login-nav nav=first host=127.0.0.1',
    'interactive-login-refused reason=already-open',
    'interactive-login-cancelled',
    'interactive-login-refused reason=host-not-allowed',
  ]);
  assert.ok(!text.includes(TOKEN), 'the token is never logged');
});
