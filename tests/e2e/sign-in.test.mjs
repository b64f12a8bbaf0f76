// The first screens against the fake exchange on loopback, driven as a user would: the terms
// screen (declining quits, accepting is remembered per version), the login page in both looks,
// form and window sign-in, the top bar's funds, and a session the exchange ends being probed,
// restarted and finally renewed without losing the other window.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { logEvents, startWatchedKelvarin } from './kelvarin-run.mjs';
import { captureWindow } from './screenshot.mjs';
import { waitUntil } from './waiting.mjs';
import { collectStreamBatches, inPage } from './webdriver.mjs';

const APP_KEY = 'e2e-sign-in-app-key';
const TOKEN = 'e2e-sign-in-token-91c4';
const USER = 'e2e-trader';
const PASSWORD = 'p&ss=w0rd secret';
const MARKET_MAIN = '1.200000001';
const MARKET_SECOND = '1.200000002';
const SECOND = '1_200000002:::marketView';

const hook = `window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.session`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let fake;
let profile;
let run;
let session;
let mainHandle;
let row;

const market = (marketId, name) => ({
  marketId, marketName: name, marketType: 'MATCH_ODDS', status: 'OPEN', inPlay: false,
  marketStartTime: '2030-01-01T12:00:00.000Z', betDelay: 0,
  event: { id: '30000001', name: 'Home v Away', countryCode: 'GB', timezone: 'Europe/London' },
  eventType: { id: '1', name: 'Soccer' },
  runners: [{ selectionId: 47972, runnerName: 'Home', handicap: 0, status: 'ACTIVE',
    availableToBack: [[2.0, 150]], availableToLay: [[2.02, 120]] }],
});

const shown = (testId) => `const e = document.querySelector('[data-testid="${testId}"]'); return !!e && e.getClientRects().length > 0;`;
const textOf = (testId) => `const e = document.querySelector('[data-testid="${testId}"]'); return e && e.textContent;`;
const waitShown = (testId, timeoutMs) => session.waitFor(shown(testId), { timeoutMs });
const waitGone = (testId, timeoutMs) => session.waitFor(`return !document.querySelector('[data-testid="${testId}"]');`, { timeoutMs });
const core = () => session.execute(`return ${hook}.core();`);

const details = (event) => logEvents(run.log(), event).map((line) => line.replace(/^.* attempts=\d+ ?/, ''));
const toastWith = (text) =>
  session.waitFor(`return [...document.querySelectorAll('.Toastify__toast')].some((t) => t.textContent.includes(${JSON.stringify(text)}));`);

before(async () => {
  fake = await startFakeExchange(
    {
      lifetimeMs: 290000,
      credentials: { appKey: APP_KEY, session: TOKEN, username: USER, password: PASSWORD },
      sso: { delivery: 'query', autoLogin: true },
      markets: [market(MARKET_MAIN, 'Match Odds'), market(MARKET_SECOND, 'Over/Under 2.5')],
      // Others keep trading on the second market, so every connection subscribed to it hears of it.
      moves: [{ afterMs: 500, repeat: 500, everyMs: 500, marketId: MARKET_SECOND, runners: [{ selectionId: 47972, traded: [[2.0, 1]] }] }],
      account: {
        funds: { availableToBetBalance: 1234.5, exposure: -20 },
        details: { currencyCode: 'EUR', firstName: 'Test', lastName: 'Trader', countryCode: 'GB' },
      },
      // The first window sign-in gets its token but the account cannot be checked yet.
      faults: [{ service: 'https', kind: 'http_status', status: 503, body: '', path: '/exchange/account',
        method: 'AccountAPING/v1.0/getAccountFunds', times: 1 }],
    },
    { withCa: true, requestLog: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  profile = mkdtempSync(join(tmpdir(), 'kelvarin-sign-in-'));
});

after(async () => {
  try {
    await run?.stop();
  } finally {
    await fake?.stop();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('first start shows the terms; declining quits with status 0', async () => {
  const declined = await startWatchedKelvarin();
  try {
    session = declined.session;
    await waitShown('tic-check');
    assert.equal(await session.execute(textOf('tic-check-why')), 'Please read the agreement below and accept it to start using Kelvarin.');
    assert.equal(await session.execute(`return document.querySelector('[data-testid="tic-check-accept"]').disabled;`), true);
    await captureWindow(session, 'terms');
    // The process may be gone before the driver answers the click.
    await session.click('[data-testid="tic-check-decline"]').catch(() => undefined);
    assert.equal(await declined.exitStatus(), 0);
  } finally {
    await declined.stop();
  }
});

test('reading to the end and accepting closes the terms, stored as version 2.0', async () => {
  run = await startWatchedKelvarin({ profile });
  session = run.session;
  mainHandle = await session.command('GET', '/window');
  await waitShown('tic-check');
  await session.execute(`const b = document.querySelector('[data-testid="tic-check-body"]'); b.scrollTop = b.scrollHeight / 2; b.dispatchEvent(new Event('scroll'));`);
  await session.waitFor(`return /— \\d+%$/.test(document.querySelector('[data-testid="tic-check-scroll-hint"]').textContent);`);
  await session.execute(`const b = document.querySelector('[data-testid="tic-check-body"]'); b.scrollTop = b.scrollHeight; b.dispatchEvent(new Event('scroll'));`);
  await session.waitFor(`return document.querySelector('[data-testid="tic-check-accept"]').disabled === false;`);
  await session.click('[data-testid="tic-check-accept"]');
  await waitGone('tic-check');
  assert.equal(await session.execute(`return localStorage.getItem('acceptedEulaVersion');`), '"2.0"');
  await waitShown('entry-page');
  row = await session.execute(`return ${hook}.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' });`);
  await session.execute(`${hook}.updateCoreState({ exchange: arguments[0], appKey: arguments[0].appKey });`, [row]);
  await session.waitFor(`return document.querySelector('[data-testid="exchange-select"]').textContent.includes('Loopback');`);
  await captureWindow(session, 'login-page');
});

test('a window sign-in that cannot finish shows its error and turns the page to the form', async () => {
  await session.click('[data-testid="betfair-signin-button"]');
  await waitShown('betfair-signin-error');
  assert.equal(
    await session.execute(textOf('betfair-signin-error')),
    'Signed in with Betfair, but the app could not finish. Try again, or sign in with Kelvarin below.',
  );
  await waitShown('username');
  assert.equal(await session.execute(textOf('kelvarin-seam-link')), 'Sign in with Kelvarin instead');
  assert.equal(await session.execute(textOf('betfair-signin-button')), 'Sign in with Betfair');
  await captureWindow(session, 'login-page-form');
});

test('form login with a wrong password shows the exchange\'s error text', async () => {
  await session.typeInto('[data-testid="username"]', USER);
  await session.typeInto('[data-testid="password"]', 'not-the-password');
  await session.click('[data-testid="login-button"]');
  await toastWith('INVALID_USERNAME_OR_PASSWORD');
  assert.equal((await core()).isLoggedIn, false);
});

test('form login with the right password reaches home; core holds the token; the bar shows the funds in the account currency', async () => {
  await session.typeInto('[data-testid="password"]', PASSWORD);
  await session.click('[data-testid="remember-me"]');
  await session.click('[data-testid="login-button"]');
  await waitShown('account-bar');
  assert.equal(await session.execute(`return window.location.hash;`), '#/');
  // The wrong try's reason no longer holds once this one got in.
  await session.waitFor(`return ![...document.querySelectorAll('.Toastify__toast')].some((t) => t.textContent.includes('INVALID_USERNAME_OR_PASSWORD'));`);
  const signedIn = await core();
  assert.equal(signedIn.exchangeToken, TOKEN);
  assert.equal(signedIn.loginUsername, USER);
  assert.equal(signedIn.currencyCode, 'EUR');
  await session.waitFor(`return document.querySelector('[data-testid="account-balance-value"]').textContent === '€1234.50';`);
  assert.equal(await session.execute(textOf('account-exposure-value')), '-€20.00');
  await captureWindow(session, 'top-bar');
  const login = fake.requests().filter((r) => r.target === '/api/login').at(-1);
  assert.equal(new URLSearchParams(login.body).get('password'), PASSWORD, 'the password arrives form-encoded and intact');
});

test('the bar\'s settings button opens the settings on the general tab', async () => {
  await session.click('[data-testid="settings-icon"]');
  await waitShown('global-settings-modal');
  await session.click('[data-testid="close-settings-modal"]');
  await session.waitFor(`return !document.querySelector('[data-testid="global-settings-modal"]');`);
});

test('the password reaches neither local storage, the shared store, nor the connection log', async () => {
  const stored = await session.execute(
    `return Object.keys(localStorage).map((k) => k + '=' + localStorage.getItem(k)).join('\\n');`,
  );
  assert.ok(stored.includes(`"user":"${USER}"`), 'the user name is remembered');
  assert.ok(!stored.includes(PASSWORD), 'no password in local storage');
  const sharedKv = join(run.configDir, 'kelvarin', 'shared-kv.json');
  if (existsSync(sharedKv)) assert.ok(!readFileSync(sharedKv, 'utf8').includes(PASSWORD), 'no password in the shared store');
  assert.ok(!run.log().includes(PASSWORD), 'no password in the connection log');
  assert.ok(!run.log().includes(TOKEN), 'no token in the connection log');
});

test('logging out from the bar and signing in through the login window delivers one result', async () => {
  await session.click('[data-testid="logout-user-icon"]');
  await session.waitFor(`return [...document.querySelectorAll('button')].some((b) => b.textContent === 'Log Out');`);
  await session.execute(`[...document.querySelectorAll('button')].find((b) => b.textContent === 'Log Out').click();`);
  await waitShown('entry-page');
  assert.equal((await core()).exchangeToken, null);
  const before = details('interactive-login-result').length;
  await session.click('[data-testid="betfair-signin-button"]');
  await waitShown('account-bar');
  assert.equal((await core()).exchangeToken, TOKEN);
  await sleep(500);
  const results = details('interactive-login-result').slice(before);
  assert.deepEqual(results, ['outcome=success err= via=url']);
});

test('the exchange ends the session: probed, restarted three times, then renewed keeping the second window and its registration', async () => {
  const created = await session.executeAsync(
    inPage(`return settle(bridge.invoke('plugin:window|create', {
      options: { label: '${SECOND}', url: 'index.html', title: 'Second', width: 400, height: 650 } }));`),
  );
  assert.deepEqual(created, { ok: null });
  const secondHandle = await session.waitForOtherWindow(mainHandle);
  assert.ok(secondHandle, 'the driver sees the second window');
  const register = (label, marketId) =>
    session.executeAsync(
      inPage(`return settle(bridge.invoke('register_window_markets', {
        windowLabel: '${label}', marketIds: ['${marketId}'], appKey: '${APP_KEY}', ssoid: '${TOKEN}',
        streamUrl: '127.0.0.1', streamPort: '${fake.ready.streamPort}', shouldPrint: false, shouldLogToFile: false }));`),
    );
  await session.command('POST', '/window', { handle: secondHandle });
  await session.waitFor(`return ${hook} !== undefined && ${hook}.core().isLoggedIn;`);
  await collectStreamBatches(session);
  assert.ok('ok' in (await register(SECOND, MARKET_SECOND)));
  await session.command('POST', '/window', { handle: mainHandle });
  assert.ok('ok' in (await register('main', MARKET_MAIN)));
  await run.waitForLog(/ event=connected /, 20000);

  process.kill(fake.ready.pid, 'SIGUSR1');
  await waitShown('session-expired-modal', 60000);
  // A restart the shell refuses (the stream still dialling) is tried again and not counted.
  const restarts = details('session-restart');
  const refused = details('session-restart-failed');
  assert.equal(restarts.length - refused.length, 3, [...restarts, ...refused].join('\n'));
  // The log's redaction takes "verdict=inconclusive" (twenty letters, digits or "=") for a secret.
  restarts.forEach((line) => assert.match(line, /^attempt=[123] (verdict=alive|\[redacted\]) win=main$/));
  assert.match(restarts.at(-1), /^attempt=3 /);
  assert.deepEqual(details('session-verify'), Array(restarts.length + 1).fill('trigger=stream win=main'));
  assert.equal(details('session-verify-result').length, restarts.length + 1, 'each logout was probed with a keep-alive first');
  assert.deepEqual(details('session-restart-budget-exhausted'), ['window=600000ms win=main']);

  await session.command('POST', '/window', { handle: secondHandle });
  await waitShown('session-dead-banner');
  await session.execute(`window.__batches = [];`);
  await session.command('POST', '/window', { handle: mainHandle });
  // Signed in through the window, the core holds no user name: the modal asks for one.
  assert.equal(await session.execute(`return document.querySelector('[data-testid="session-expired-username"]').readOnly;`), false);
  await session.typeInto('[data-testid="session-expired-username"]', USER);
  await session.typeInto('[data-testid="session-expired-password"]', PASSWORD);
  await session.click('[data-testid="session-expired-submit"]');
  await waitGone('session-expired-modal');
  assert.equal((await core()).exchangeToken, TOKEN);

  const labels = await session.executeAsync(inPage(`return bridge.invoke('plugin:window|get_all_windows');`));
  assert.deepEqual([...labels].sort(), [SECOND, 'main'].sort(), 'the second window stayed open');
  assert.ok('ok' in (await session.executeAsync(inPage(`return settle(bridge.invoke('restart_stream'));`))));
  await session.command('POST', '/window', { handle: secondHandle });
  await session.waitFor(`return window.__batches.some((batch) => batch.includes('${MARKET_SECOND}'));`, { timeoutMs: 30000 });
  await session.command('POST', '/window', { handle: mainHandle });
});

test('the acceptance is remembered on the next start; an older version asks again', async () => {
  await run.stop();
  run = await startWatchedKelvarin({ profile });
  session = run.session;
  await waitShown('app-root');
  await session.waitFor(`return ${hook} !== undefined;`);
  await sleep(1000);
  assert.equal(await session.execute(`return !!document.querySelector('[data-testid="tic-check"]');`), false);
  await session.execute(`localStorage.setItem('acceptedEulaVersion', '"1.0"'); location.reload();`);
  await waitShown('tic-check');
  assert.equal(await session.execute(textOf('tic-check-why')), 'We have updated our terms. Please read them and accept to continue.');
});
