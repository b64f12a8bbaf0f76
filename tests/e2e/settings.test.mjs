// A setting changed in one window of the real executable reaches a second open window, and
// is there again after a restart on the same profile.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startKelvarin } from './webdriver.mjs';

const exe = process.env.KELVARIN_EXE;
const SECOND = '1_2:::marketView';
const profile = mkdtempSync(join(tmpdir(), 'kelvarin-e2e-settings-'));
let session;
let mainHandle;
let secondHandle;

// Waits until the page shows dark mode as `expected`: the root's dark class and the tree of
// the page's settings provider.
function waitShown(expected) {
  return session.waitFor(`
    const hook = window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.settings;
    if (!hook) return null;
    const seen = { dark: document.documentElement.classList.contains('dark'), darkMode: hook.settings().global.darkMode };
    return seen.dark === ${expected} && seen.darkMode === ${expected} && seen;
  `);
}

before(async () => {
  session = await startKelvarin(exe, { profile });
  mainHandle = await session.command('GET', '/window');
});
after(async () => {
  await session?.stop();
  rmSync(profile, { recursive: true, force: true });
});

test('a fresh profile starts dark in the main window and in a second window', async () => {
  assert.deepEqual(await waitShown(true), { dark: true, darkMode: true });
  const created = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const options = { label: '${SECOND}', url: 'index.html', title: 'Second', width: 400, height: 650 };
    window.__KELVARIN__.invoke('plugin:window|create', { options }).then(() => done('ok'), (e) => done(String(e)));
  `);
  assert.equal(created, 'ok');
  secondHandle = await session.waitForOtherWindow(mainHandle);
  assert.ok(secondHandle, 'the driver sees the second window');
  await session.command('POST', '/window', { handle: secondHandle });
  assert.equal(await session.waitFor(`return window.__KELVARIN__ && window.__KELVARIN__.label;`), SECOND);
  assert.deepEqual(await waitShown(true), { dark: true, darkMode: true });
});

test('turning dark mode off in the main window turns it off in the open second window', async () => {
  await session.command('POST', '/window', { handle: mainHandle });
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.darkMode', false);`);
  assert.deepEqual(await waitShown(false), { dark: false, darkMode: false });
  await session.command('POST', '/window', { handle: secondHandle });
  assert.deepEqual(await waitShown(false), { dark: false, darkMode: false });
});

test('after a restart on the same profile the main window is still light', async () => {
  await session.stop();
  session = await startKelvarin(exe, { profile });
  assert.deepEqual(await waitShown(false), { dark: false, darkMode: false });
});
