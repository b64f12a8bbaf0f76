// The main window's entry page drawn before the app's scripts load, from the frame an earlier
// start kept on the same profile: only where nothing it was drawn from has changed, and as the
// app then draws it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { logEvents } from './kelvarin-run.mjs';
import { captureWindow } from './screenshot.mjs';
import { acceptTerms } from './terms.mjs';
import { startKelvarin } from './webdriver.mjs';

const exe = process.env.KELVARIN_EXE;
const profile = mkdtempSync(join(tmpdir(), 'kelvarin-e2e-first-frame-'));
const logPath = join(profile, 'config', 'kelvarin', 'connection.log');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const APP_KEY = 'e2e-first-frame-app-key';
const USER = 'e2e-first-frame-trader';
const PASSWORD = 'first-frame-password';
let fake = null;
let session = null;

before(async () => {
  fake = await startFakeExchange(
    {
      lifetimeMs: 170000,
      credentials: { appKey: APP_KEY, session: 'e2e-first-frame-token', username: USER, password: PASSWORD },
      account: { funds: { availableToBetBalance: 500, exposure: 0 }, details: { currencyCode: 'GBP', firstName: 'First', lastName: 'Frame' } },
    },
    { withCa: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
});

after(async () => {
  try {
    await session?.stop();
  } finally {
    await fake?.stop();
    rmSync(profile, { recursive: true, force: true });
  }
});

// The main window's lines of one event, in file order, as their details.
function lines(event) {
  const text = existsSync(logPath) ? readFileSync(logPath, 'utf8') : '';
  return logEvents(text, event)
    .filter((line) => line.endsWith(' win=main'))
    .map((line) => line.replace(/^.* attempts=\d+ /, '').replace(/ win=main$/, ''));
}

async function nextFirstFrameLine(seen) {
  const deadline = Date.now() + 30000;
  while (Date.now() < deadline) {
    const found = lines('first-frame');
    if (found.length > seen) return found[seen];
    await sleep(100);
  }
  assert.fail(`no first-frame line after the ${seen} seen: ${JSON.stringify(lines('first-frame'))}`);
}

/** A start on the profile, until its first paint; answers its first-frame line. */
async function start() {
  await session?.stop();
  const seen = lines('first-frame').length;
  session = await startKelvarin(exe, { profile });
  return nextFirstFrameLine(seen);
}

const STAND_IN_SHOWN = /^shown=yes painted=(\d+) same=yes kept=yes$/;

test('the next start on the same profile shows the entry page the app then draws, sooner than the app', async () => {
  assert.equal(await start(), 'shown=no same=- kept=yes');
  // The first start's own writes (the storage reset's mark, the migrations) are read at the next.
  assert.equal(await start(), 'shown=no same=- kept=yes');
  const shown = STAND_IN_SHOWN.exec(await start());
  assert.ok(shown, lines('first-frame').at(-1));
  const appPainted = Number(/ painted=(\d+)$/.exec(lines('app-painted').at(-1))[1]);
  assert.ok(Number(shown[1]) < appPainted, `the stand-in at ${shown[1]} ms, the app at ${appPainted} ms`);
});

test('the stand-in drawn in the window looks as the app does', async () => {
  await session.waitFor(`return !!document.querySelector('[data-testid="tic-check-body"]');`);
  const app = await captureWindow(session, 'first-frame/app');
  // The kept frame drawn into the root as the next start draws it; the page is not used again.
  await session.execute(`
    const frame = JSON.parse(localStorage.getItem('kelvarinFirstFrame')).frame;
    const root = document.getElementById('root');
    root.innerHTML = frame.root;
    root.inert = true;`);
  const standIn = await captureWindow(session, 'first-frame/stand-in');
  // ImageMagick's count of pixels that differ, on its error output (its status says only whether any do).
  const compared = spawnSync('compare', ['-metric', 'AE', '-fuzz', '2%', app.file, standIn.file, 'null:'], { encoding: 'utf8' });
  const differing = Number.parseFloat(compared.stderr);
  assert.ok(Number.isFinite(differing), compared.stderr);
  assert.ok(differing < app.width * app.height * 0.005, `${differing} of ${app.width * app.height} pixels differ`);
});

test('no stand-in after a reload, or where what the frame was drawn from has changed', async () => {
  await session.command('POST', '/refresh', {});
  assert.equal(await nextFirstFrameLine(lines('first-frame').length), 'shown=no same=- kept=yes');
  await acceptTerms(session);
  // The conditions now accepted: the kept frame, with its dialog, no longer holds.
  assert.equal(await start(), 'shown=no same=- kept=yes');
  assert.match(await start(), STAND_IN_SHOWN);
  await session.waitFor(`return !!document.querySelector('[data-testid="app-root"]');`);
  await captureWindow(session, 'first-frame/entry-after-terms');
});

test('after a session signed in and out, the next start shows the stand-in again', async () => {
  const hook = 'window.__KELVARIN_TEST__.session';
  const row = await session.execute(`return ${hook}.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' });`);
  await session.execute(`${hook}.updateCoreState({ exchange: arguments[0], appKey: arguments[0].appKey });`, [row]);
  await session.waitFor(`return JSON.parse(localStorage.getItem('core')).appKey === '${APP_KEY}';`);
  // The exchange site is drawn on the entry page: the next start draws a frame of its own.
  assert.equal(await start(), 'shown=no same=- kept=yes');
  await session.click('[data-testid="kelvarin-seam-link"]');
  await session.typeInto('[data-testid="username"]', USER);
  await session.typeInto('[data-testid="password"]', PASSWORD);
  await session.click('[data-testid="login-button"]');
  await session.waitFor(`return !!document.querySelector('[data-testid="account-bar"]');`);
  await session.click('[data-testid="logout-user-icon"]');
  await session.waitFor(`return [...document.querySelectorAll('button')].some((b) => b.textContent === 'Log Out');`);
  await session.execute(`[...document.querySelectorAll('button')].find((b) => b.textContent === 'Log Out').click();`);
  await session.waitFor(`return !!document.querySelector('[data-testid="entry-page"]');`);
  assert.match(await start(), STAND_IN_SHOWN);
});
