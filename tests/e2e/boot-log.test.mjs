// The main window's start-up lines in connection.log, and a start whose size restore fails.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startKelvarin } from './webdriver.mjs';

const exe = process.env.KELVARIN_EXE;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const BOOT_EVENTS = ['app-ready', 'boot-shown', 'boot-render', 'app-painted'];

let session;
let logPath;
before(async () => {
  assert.ok(exe, 'KELVARIN_EXE names the test-build executable');
  session = await startKelvarin(exe);
  logPath = join(session.profile, 'config', 'kelvarin', 'connection.log');
});
after(async () => {
  await session?.stop();
});

// The boot lines of the main window, in file order, as "event detail".
function bootLines() {
  const text = existsSync(logPath) ? readFileSync(logPath, 'utf8') : '';
  return text.split('\n').flatMap((line) => {
    const match = / event=(\S+) app=\S+ sinceLastMsg=\S+ attempts=\d+ (.*) win=main$/.exec(line);
    return match && BOOT_EVENTS.includes(match[1]) ? [`${match[1]} ${match[2]}`] : [];
  });
}

async function waitForBootLines(count) {
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    const lines = bootLines();
    if (lines.length >= count) return lines;
    await sleep(100);
  }
  assert.fail(`expected ${count} boot lines, found: ${JSON.stringify(bootLines())}`);
}

const invoke = (command, args = {}) => session.executeAsync(`
  const done = arguments[arguments.length - 1];
  window.__KELVARIN__.invoke(arguments[0], arguments[1]).then((v) => done({ ok: v }), (e) => done({ err: String(e) }));
`, [command, args]);

// One boot's four lines, in order, the saved size as `savedSize` matches.
function assertBootSequence(lines, savedSize = /^none$/) {
  assert.deepEqual(lines.map((l) => l.split(' ')[0]), BOOT_EVENTS);
  assert.match(lines[0], /^app-ready webview=[\d.]+ screen=\d+x\d+ dpr=[\d.]+$/);
  assert.match(lines[1].replace(/^boot-shown savedSize=/, ''), savedSize, lines[1]);
  assert.equal(lines[2], 'boot-render via=bootstrap');
  // The page's clock at render, commit and paint, in that order.
  const times = /^app-painted root=1 render=(\d+) commit=(\d+) painted=(\d+)$/.exec(lines[3]);
  assert.ok(times, lines[3]);
  const [render, commit, painted] = times.slice(1).map(Number);
  assert.ok(render <= commit && commit <= painted, lines[3]);
}

// The test build's console lines (they go to standard output) of a failed size restore.
const restoreFailures = () => session.output().match(/CONSOLE ERROR restore main window size failed /g)?.length ?? 0;

test('the main window writes its boot lines in order', async () => {
  assertBootSequence(await waitForBootLines(4));
});

test('a failing boot step is written to the console, and the window is still shown and the root rendered', async () => {
  await waitForBootLines(4);
  // A saved size is restored on the next start...
  await session.execute(`localStorage.setItem('mainWindowSize', JSON.stringify({ width: 900, height: 700 }));`);
  await session.command('POST', '/refresh', {});
  assertBootSequence((await waitForBootLines(8)).slice(4), /^\d+x\d+$/);

  // ...until reading it fails; this time the window starts hidden.
  await session.execute(`localStorage.setItem('kelvarinTestFailSizeRead', '1');`);
  assert.deepEqual(await invoke('plugin:window|hide'), { ok: null });
  assert.deepEqual(await invoke('plugin:window|is_visible'), { ok: false });
  assert.equal(restoreFailures(), 0);
  await session.command('POST', '/refresh', {});
  assertBootSequence((await waitForBootLines(12)).slice(8));
  await session.waitForOutput(/CONSOLE ERROR restore main window size failed Error: mainWindowSize not read/);
  assert.equal(restoreFailures(), 1);
  await session.waitFor(`return document.querySelector('[data-testid="app-root"]') !== null;`);
  assert.deepEqual(await invoke('plugin:window|is_visible'), { ok: true });
});
