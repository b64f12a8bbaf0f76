// What a page of the real executable may not do, tried as a hostile page would: crash the
// bridge with a deep message, read the clipboard, forge the shell's or the close flow's events,
// or put a blank document in place of the app.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { logEvents, startWatchedKelvarin } from './kelvarin-run.mjs';
import { acceptTerms } from './terms.mjs';
import { inPage } from './webdriver.mjs';

const CTRL = '\uE009';
const MARKET = '1_4:::marketView';
let run;
let session;
let mainHandle;

before(async () => {
  run = await startWatchedKelvarin();
  session = run.session;
  await session.waitFor(`return document.querySelector('[data-testid="app-root"]') !== null;`);
  await acceptTerms(session);
  mainHandle = await session.command('GET', '/window');
});

after(async () => {
  await run?.stop();
});

async function click(css) {
  const found = await session.command('POST', '/element', { using: 'css selector', value: css });
  await session.command('POST', `/element/${Object.values(found)[0]}/click`, {});
}

async function press(...keys) {
  const down = keys.map((value) => ({ type: 'keyDown', value }));
  const up = [...keys].reverse().map((value) => ({ type: 'keyUp', value }));
  await session.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [...down, ...up] }] });
  await session.command('DELETE', '/actions');
}

// What the user's paste puts into a fresh text area.
async function pasted() {
  await session.execute(`
    const area = document.createElement('textarea');
    area.id = 'paste-target';
    document.body.append(area);
    area.focus();
  `);
  await press(CTRL, 'v');
  return session.waitFor(`
    const area = document.getElementById('paste-target');
    const text = area.value;
    if (text) area.remove();
    return text;
  `);
}

test('a message nested 300,000 deep is refused with a reason, and the window lives on', async () => {
  const answer = await session.executeAsync(
    inPage(`
      // A page can learn its window's key as the bridge serialises a call.
      const stringify = JSON.stringify;
      let key;
      JSON.stringify = (value, ...rest) => {
        key = value && value.key;
        return stringify(value, ...rest);
      };
      await bridge.invoke('launch_is_recovery');
      JSON.stringify = stringify;
      const deep = '['.repeat(300000) + ']'.repeat(300000);
      const text = '{"key":' + stringify(key) + ',"cmd":"app_kv_get","args":{"key":' + deep + '}}';
      const reply = JSON.parse(await window.webkit.messageHandlers.kelvarin.postMessage(text));
      return { reply, after: await settle(bridge.invoke('launch_is_recovery')) };
    `),
  );
  assert.deepEqual(answer.reply, { ok: false, error: 'malformed bridge message: JSON is nested deeper than 64 levels' });
  assert.deepEqual(answer.after, { ok: false });
});

test('a script cannot read or write the clipboard by itself; a click on a copy button writes it', async () => {
  // The platform lets a page write for a few seconds after any user gesture; the probe counts
  // only when no gesture was active around it.
  let unasked;
  for (const started = Date.now(); Date.now() - started < 30000; ) {
    unasked = await session.executeAsync(
      inPage(`
        const active = () => navigator.userActivation.isActive;
        const before = active();
        const read = await settle(navigator.clipboard.readText());
        const write = await settle(navigator.clipboard.writeText('planted'));
        const command = document.execCommand('copy');
        return { read, write, command, gesture: before || active() };
      `),
    );
    if (!unasked.gesture) break;
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  assert.equal(unasked.gesture, false, 'a user gesture stayed active for 30 s');
  assert.match(unasked.read.err ?? '', /NotAllowedError/, JSON.stringify(unasked));
  assert.match(unasked.write.err ?? '', /NotAllowedError/, JSON.stringify(unasked));
  assert.equal(unasked.command, false);

  // The kit's copy chip writes with the clipboard interface.
  await session.execute(`location.hash = '#/kit-gallery';`);
  await session.waitFor(`return [...document.querySelectorAll('button')].some((b) => b.textContent === '1.234567');`);
  await session.execute(`
    const chip = [...document.querySelectorAll('button')].find((b) => b.textContent === '1.234567');
    chip.id = 'copy-chip';
  `);
  await click('#copy-chip');
  assert.equal(await pasted(), '1.234567');

  // The error report's fallback copies a selected text area with the copy command.
  await session.execute(`
    const button = document.createElement('button');
    button.id = 'copy-by-command';
    button.textContent = 'copy';
    button.style.cssText = 'position:fixed;top:100px;left:100px;z-index:100000';
    button.onclick = () => {
      const area = document.createElement('textarea');
      area.value = 'report text';
      document.body.append(area);
      area.select();
      window.__copiedByCommand = document.execCommand('copy');
      area.remove();
    };
    document.body.append(button);
  `);
  await click('#copy-by-command');
  assert.equal(await session.execute(`return window.__copiedByCommand;`), true);
  assert.equal(await pasted(), 'report text');
  await session.execute(`location.hash = '#/';`);
});

test('no page sends the shell\'s events, and only main sends the close flow\'s', async () => {
  await session.executeAsync(
    inPage(`return bridge.invoke('plugin:window|create', { options: { label: '${MARKET}', url: 'index.html', width: 400, height: 500 } });`),
  );
  await run.waitForLog(/phase=finished n=2 win=1_4:::marketView$/m);
  const market = await session.waitForOtherWindow(mainHandle);
  await session.command('POST', '/window', { handle: market });
  await session.waitFor(`return window.__KELVARIN__ !== undefined && document.readyState === 'complete';`);
  const fromMarket = await session.executeAsync(
    inPage(`
      const send = (cmd, args) => settle(bridge.invoke(cmd, { payload: null, ...args }));
      return [
        await send('plugin:event|emit', { event: 'shell://close-requested' }),
        await send('plugin:event|emit_to', { target: 'main', event: 'shell://close-requested' }),
        await send('plugin:event|emit', { event: 'close-guard-release', payload: {} }),
        await send('plugin:event|emit_to', { target: 'main', event: 'show-close-confirmation' }),
        await send('plugin:event|emit', { event: 'market-undock-window-closed', payload: { marketId: '1.4' } }),
      ];
    `),
  );
  assert.deepEqual(fromMarket, [
    { err: 'event "shell://close-requested" is the shell\'s own: pages may listen to it, not send it' },
    { err: 'event "shell://close-requested" is the shell\'s own: pages may listen to it, not send it' },
    { err: `window "${MARKET}" may not send event "close-guard-release"` },
    { err: `window "${MARKET}" may not send event "show-close-confirmation"` },
    { ok: null },
  ]);

  await session.command('POST', '/window', { handle: mainHandle });
  const fromMain = await session.executeAsync(
    inPage(`
      return [
        await settle(bridge.invoke('plugin:event|emit', { event: 'shell://close-requested', payload: null })),
        await settle(bridge.invoke('plugin:event|emit', { event: 'close-guard-release', payload: { labelPrefix: '9_9:::' } })),
      ];
    `),
  );
  assert.deepEqual(fromMain, [
    { err: 'event "shell://close-requested" is the shell\'s own: pages may listen to it, not send it' },
    { ok: null },
  ]);
  assert.deepEqual(
    (await session.executeAsync(inPage(`return bridge.invoke('plugin:window|get_all_windows');`))).sort(),
    [MARKET, 'main'].sort(),
  );
  assert.equal(await session.execute(`return document.querySelector('[data-testid="close-confirmation"]');`), null);
  assert.equal(logEvents(run.log(), 'app-close-confirmed').length, 0);
});

test('neither about:blank nor about:srcdoc replaces the app page', async () => {
  await session.command('POST', '/window', { handle: mainHandle });
  const started = () => logEvents(run.log(), 'window-page-load').filter((line) => /phase=started .* win=main$/.test(line));
  for (const address of ['about:blank', 'about:srcdoc']) {
    const before = started().length;
    await session.execute(`window.__samePage = true; location.href = '${address}';`);
    // A reload that is allowed comes after it: once it has run, the refused one would have too.
    await session.execute(`location.reload();`);
    await session.waitFor(`return window.__samePage === undefined && document.querySelector('[data-testid="app-root"]') !== null;`);
    const deadline = Date.now() + 15000;
    while (started().length === before && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(await session.execute(`return location.href.startsWith('kelvarin://localhost/');`), true, address);
    assert.equal(started().length, before + 1, `only the reload started a page load after ${address}`);
  }
});
