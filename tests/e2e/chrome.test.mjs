// Kelvarin's own window chrome in the real executable: the 30 px title bar, the webview
// shortcuts that must do nothing, keys that reach the page, and the close button.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { logEvents, startWatchedKelvarin } from './kelvarin-run.mjs';
import { inPage } from './webdriver.mjs';

const CTRL = '\uE009';
const SHIFT = '\uE008';
const F3 = '\uE033';

let run;
let session;
before(async () => {
  run = await startWatchedKelvarin();
  session = run.session;
  // The window buttons follow once the shell has said which OS this is.
  await session.waitFor(`return document.querySelector('[data-testid="titlebar-close"]') !== null;`);
});
after(async () => {
  await run?.stop();
});

async function press(...keys) {
  const down = keys.map((value) => ({ type: 'keyDown', value }));
  const up = [...keys].reverse().map((value) => ({ type: 'keyUp', value }));
  await session.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [...down, ...up] }] });
  await session.command('DELETE', '/actions');
}

test('the title bar is 30 px high with its own minimise and close buttons', async () => {
  const bar = await session.execute(`
    const rect = (id) => document.querySelector('[data-testid="' + id + '"]')?.getBoundingClientRect();
    return { bar: rect('titlebar'), minimize: rect('titlebar-minimize'), close: rect('titlebar-close'),
             title: document.querySelector('[data-testid="titlebar-title"]').textContent };
  `);
  assert.equal(bar.bar.height, 30);
  assert.equal(bar.bar.top, 0);
  assert.deepEqual([bar.minimize.width, bar.minimize.height], [20, 20]);
  assert.deepEqual([bar.close.width, bar.close.height], [30, 30]);
  assert.equal(bar.title, 'Kelvarin');
});

test('reload, print, developer tools and find do nothing; other keys reach the page', async () => {
  await session.execute(`
    window.__pageKeys = [];
    window.__stillHere = true;
    document.addEventListener('keydown', (e) => window.__pageKeys.push((e.ctrlKey ? 'Ctrl+' : '') + (e.shiftKey ? 'Shift+' : '') + e.key + (e.defaultPrevented ? ' (no default)' : '')));
  `);
  await press(CTRL, 'r');
  await press(CTRL, 'p');
  await press(CTRL, SHIFT, 'i');
  await press(F3);
  await press('b');
  await new Promise((resolve) => setTimeout(resolve, 500));
  const state = await session.execute(`return { here: window.__stillHere === true, keys: window.__pageKeys };`);
  assert.ok(state.here, 'the page was not reloaded');
  const pressed = state.keys.filter((k) => !/^(Ctrl\+|Shift\+)*(Control|Shift)( \(no default\))?$/.test(k));
  assert.deepEqual(pressed, ['F3 (no default)', 'b']);
});

test('a non-main window\'s close button runs the coordinated close', async () => {
  const label = '1_7:::marketView';
  await session.executeAsync(
    inPage(`
      window.__heard = [];
      await bridge.invoke('plugin:event|listen', { event: 'market-undock-window-closed' });
      bridge.listen('market-undock-window-closed', (e) => window.__heard.push(e.payload));
      return bridge.invoke('plugin:window|create', { options: { label: '${label}', url: 'index.html', width: 400, height: 500 } });
    `),
  );
  await run.waitForLog(/phase=finished n=2 win=1_7:::marketView$/m);
  const main = await session.command('GET', '/window');
  let other;
  const deadline = Date.now() + 10000;
  while (!other && Date.now() < deadline) {
    other = (await session.command('GET', '/window/handles')).find((handle) => handle !== main);
  }
  await session.command('POST', '/window', { handle: other });
  await session.waitFor(`return document.querySelector('[data-testid="titlebar-close"]') !== null;`);
  await session.execute(`document.querySelector('[data-testid="titlebar-close"]').click(); return true;`);

  await session.command('POST', '/window', { handle: main });
  await run.waitForLog(/cmd=deregister win=1_7:::marketView$/m);
  const heard = await session.execute(`return window.__heard;`);
  // Once from the button, once from the window's own close procedure as it drains.
  assert.deepEqual(heard, [{ marketId: '1.7' }, { marketId: '1.7' }]);
  assert.deepEqual(await session.executeAsync(inPage(`return bridge.invoke('plugin:window|get_all_windows');`)), ['main']);
  assert.equal(logEvents(run.log(), 'app-close-confirmed').length, 0);
});
