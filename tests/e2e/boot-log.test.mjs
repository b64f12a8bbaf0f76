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

function assertBootSequence(lines) {
  assert.deepEqual(lines.map((l) => l.split(' ')[0]), BOOT_EVENTS);
  assert.match(lines[0], /^app-ready webview=[\d.]+ screen=\d+x\d+ dpr=[\d.]+$/);
  assert.deepEqual(lines.slice(1), ['boot-shown savedSize=none', 'boot-render via=bootstrap', 'app-painted root=1']);
}

test('the main window writes its boot lines in order', async () => {
  assertBootSequence(await waitForBootLines(4));
});

test('a failing boot step still shows the window and renders the root', async () => {
  await waitForBootLines(4);
  // An unreadable stored size makes the size restore throw; the window starts hidden this time.
  await session.execute(`localStorage.setItem('mainWindowSize', '{not json');`);
  assert.deepEqual(await invoke('plugin:window|hide'), { ok: null });
  assert.deepEqual(await invoke('plugin:window|is_visible'), { ok: false });
  await session.command('POST', '/refresh', {});
  const lines = await waitForBootLines(8);
  assertBootSequence(lines.slice(4));
  await session.waitFor(`return document.querySelector('[data-testid="app-root"]') !== null;`);
  assert.deepEqual(await invoke('plugin:window|is_visible'), { ok: true });
});
