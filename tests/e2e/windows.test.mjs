// A second labelled window opened from the main window of a test build: creation, events
// both ways with their sender's label, and a close that the page holds and then completes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { inPage, startKelvarin } from './webdriver.mjs';

const SECOND = '1_2:::marketView';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let session;
let mainHandle;
let secondHandle;

async function windows() {
  return session.executeAsync(inPage(`return bridge.invoke('plugin:window|get_all_windows');`));
}

before(async () => {
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN__ !== undefined;`);
  mainHandle = await session.command('GET', '/window');
});
after(async () => {
  await session?.stop();
});

test('the main window opens a second labelled window, once', async () => {
  const results = await session.executeAsync(
    inPage(`
      const options = { label: '${SECOND}', url: 'index.html', title: 'Second', width: 400, height: 650 };
      const first = await settle(bridge.invoke('plugin:window|create', { options }));
      const again = await settle(bridge.invoke('plugin:window|create', { options }));
      return { first, again };
    `),
  );
  assert.deepEqual(results.first, { ok: null });
  assert.match(results.again.err, /already exists/);
  assert.deepEqual((await windows()).sort(), [SECOND, 'main'].sort());

  secondHandle = await session.waitForOtherWindow(mainHandle);
  assert.ok(secondHandle, 'the driver sees the second window');
  await session.command('POST', '/window', { handle: secondHandle });
  await session.waitFor(`return window.__KELVARIN__ && document.readyState === 'complete';`);
  assert.equal(await session.execute(`return window.__KELVARIN__.label;`), SECOND);
});

test('the two windows exchange events, each stamped with its sender', async () => {
  const record = (event, into) => `
    window.${into} = [];
    window.__KELVARIN__.listen('${event}', (e) => window.${into}.push(e));
  `;
  await session.command('POST', '/window', { handle: secondHandle });
  await session.execute(record('to-second', '__heard'));
  await session.command('POST', '/window', { handle: mainHandle });
  await session.execute(record('to-main', '__heard'));
  await session.executeAsync(
    inPage(`await bridge.invoke('plugin:event|emit_to', { target: '${SECOND}', event: 'to-second', payload: { n: 1 } });`),
  );

  await session.command('POST', '/window', { handle: secondHandle });
  assert.deepEqual(await session.waitFor(`return window.__heard.length > 0 && window.__heard;`), [
    { event: 'to-second', payload: { n: 1 }, target: SECOND, source: 'main' },
  ]);
  await session.executeAsync(inPage(`await bridge.invoke('plugin:event|emit', { event: 'to-main', payload: { n: 2 } });`));

  await session.command('POST', '/window', { handle: mainHandle });
  assert.deepEqual(await session.waitFor(`return window.__heard.length > 0 && window.__heard;`), [
    { event: 'to-main', payload: { n: 2 }, target: null, source: SECOND },
  ]);
});

test('a page can hold its window close and then complete it', async () => {
  // Every page answers a close request with its own coordinated close: it holds the close,
  // announces it natively, drains and then closes the window itself. The second page also asks,
  // as it hears the request, which windows are open: the shell answers its calls in order, so
  // that answer comes before the page's own close can arrive, and only a held close leaves the
  // page alive to give it.
  await session.command('POST', '/window', { handle: mainHandle });
  await session.executeAsync(
    inPage(`
      window.__secondCloseAsked = [];
      await bridge.invoke('plugin:event|listen', { event: 'second-close-asked' });
      bridge.listen('second-close-asked', (e) => window.__secondCloseAsked.push(e.payload));
    `),
  );
  await session.command('POST', '/window', { handle: secondHandle });
  await session.executeAsync(
    inPage(`
      await bridge.invoke('plugin:event|listen', { event: 'shell://close-requested' });
      bridge.listen('shell://close-requested', async () => {
        const open = await bridge.invoke('plugin:window|get_all_windows');
        bridge.invoke('plugin:event|emit_to', { target: 'main', event: 'second-close-asked', payload: { open: open.sort() } });
      });
    `),
  );
  await session.command('POST', '/window', { handle: mainHandle });
  await session.executeAsync(inPage(`await bridge.invoke('plugin:window|close', { label: '${SECOND}' });`));

  const deadline = Date.now() + 15000;
  let labels = await windows();
  while (labels.includes(SECOND)) {
    assert.ok(Date.now() < deadline, `the page never completed its close: ${labels}`);
    await sleep(100);
    labels = await windows();
  }
  assert.deepEqual(labels, ['main']);
  const asked = await session.waitFor(`return window.__secondCloseAsked.length > 0 && window.__secondCloseAsked;`);
  assert.deepEqual(asked, [{ open: [SECOND, 'main'].sort() }], 'the page heard the request while its window stayed open');
});
