// The real test-build executable in a real WebKitGTK window under Xvfb, driven through
// WebKit's WebDriver.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startKelvarin } from './webdriver.mjs';

const exe = process.env.KELVARIN_EXE;
const dist = process.env.KELVARIN_UI_DIST;

const BASE_POLICY =
  "default-src 'self'; " +
  "script-src 'self' https://widgets.sir.sportradar.com https://*.sportradar.com; " +
  "style-src 'self' 'unsafe-inline' https://widgets.sir.sportradar.com https://*.sportradar.com; " +
  "img-src 'self' data: blob: https:; font-src 'self' data: https:; " +
  "media-src 'self' blob: data: qxsound: http://qxsound.localhost asset: http://asset.localhost; " +
  "connect-src 'self' ipc: http://ipc.localhost qxsound: http://qxsound.localhost https: wss:; " +
  'frame-src https://*.betfair.com https://*.betfair.bet.br https://*.betfair.com.br https://*.betfair.es ' +
  'https://*.betfair.it https://*.betfair.ro https://*.betfair.se https://widgets.sir.sportradar.com ' +
  "https://*.sportradar.com; worker-src 'self' blob:; child-src 'self' blob:; object-src 'none'; " +
  "base-uri 'self'; form-action 'none'; frame-ancestors 'none'";

const sha256 = (bytes) => `'sha256-${createHash('sha256').update(bytes).digest('base64')}'`;

// The policy the page must be served with: the script hashes of the built files and of the
// page's inline script added to script-src, everything else as written.
function expectedPolicy(page) {
  const scripts = readdirSync(join(dist, 'assets'))
    .filter((name) => name.endsWith('.js'))
    .sort()
    .map((name) => sha256(readFileSync(join(dist, 'assets', name))));
  const html = readFileSync(join(dist, page), 'utf8');
  const inline = [...html.matchAll(/<script(?![^>]*\ssrc=)[^>]*>([\s\S]*?)<\/script>/gi)].map((m) => sha256(m[1]));
  const hashes = [...scripts, ...inline].join(' ');
  return BASE_POLICY.replace(
    "script-src 'self' https://widgets.sir.sportradar.com https://*.sportradar.com",
    `script-src 'self' https://widgets.sir.sportradar.com https://*.sportradar.com ${hashes}`,
  );
}

let session;
before(async () => {
  assert.ok(exe, 'KELVARIN_EXE names the test-build executable');
  assert.ok(dist, 'KELVARIN_UI_DIST names the built web UI');
  session = await startKelvarin(exe);
});
after(async () => {
  await session?.stop();
});

test('the main window is titled Kelvarin and opens at 1024 x 800', async () => {
  assert.equal(await session.title(), 'Kelvarin');
  const rect = await session.windowRect();
  assert.equal(rect.width, 1024);
  assert.equal(rect.height, 800);
});

test('the main window refuses to shrink below 380 x 650', async () => {
  const shrunk = await session.command('POST', '/window/rect', { width: 200, height: 300 });
  assert.deepEqual([shrunk.width, shrunk.height], [380, 650]);
  await session.command('POST', '/window/rect', { width: 1024, height: 800 });
});

test('the React root renders and shows the version fetched through the bridge', async () => {
  await session.waitFor(`return document.querySelector('[data-testid="app-root"]') !== null;`);
  const version = await session.waitFor(
    `const el = document.querySelector('[data-testid="entry-version"]'); return el && el.textContent;`,
  );
  assert.equal(version, 'Version 0.4.51');
});

test('an invoke round trip answers, and a failing command rejects with its text', async () => {
  const answers = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const bridge = window.__KELVARIN__;
    Promise.all([
      bridge.invoke('plugin:app|name'),
      bridge.invoke('plugin:no-such|command').then(() => 'resolved', (error) => error),
      bridge.invoke('plugin:event|emit', { event: 'bad name' }).then(() => 'resolved', (error) => error),
    ]).then(done, (error) => done('failed: ' + error));
  `);
  assert.deepEqual(answers, [
    'Kelvarin',
    'plugin:no-such|command not allowed on window "main"',
    "invalid event name: only alphanumeric characters, '-', '/', ':' and '_' are allowed",
  ]);
});

test('the bridge reports the window label and rejects messages without its key', async () => {
  const result = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    window.webkit.messageHandlers.kelvarin
      .postMessage(JSON.stringify({ key: 'forged', cmd: 'plugin:app|name', args: {} }))
      .then((text) => done({ label: window.__KELVARIN__.label, answer: JSON.parse(text) }), (e) => done(String(e)));
  `);
  assert.deepEqual(result, {
    label: 'main',
    answer: { ok: false, error: "BLOCKED|bridge message not sent by this window's page" },
  });
});

test('a native event reaches the page in order', async () => {
  const events = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const seen = [];
    const off = window.__KELVARIN__.listen('e2e-ping', (event) => {
      seen.push(event);
      if (seen.length === 3) { off(); done(seen); }
    });
    for (const n of [1, 2, 3]) {
      window.__KELVARIN__.invoke('plugin:event|emit_to', { target: 'main', event: 'e2e-ping', payload: { n } });
    }
  `);
  assert.deepEqual(
    events,
    [1, 2, 3].map((n) => ({ event: 'e2e-ping', payload: { n }, target: 'main', source: 'main' })),
  );
});

test('the page is served with the expected content security policy, and it is enforced', async () => {
  const header = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    fetch('/index.html').then((r) => done(r.headers.get('content-security-policy')), (e) => done('failed: ' + e));
  `);
  assert.equal(header, expectedPolicy('index.html'));
  const inlineRan = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const script = document.createElement('script');
    script.textContent = 'window.__inlineRan = true;';
    document.body.appendChild(script);
    setTimeout(() => done(window.__inlineRan === true), 200);
  `);
  assert.equal(inlineRan, false);
});

test('an unknown asset is not found', async () => {
  const status = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    fetch('/assets/00000000.js').then((r) => done(r.status), (e) => done('failed: ' + e));
  `);
  assert.equal(status, 404);
});

test('a page may send HTTP only to the allowed hosts', async () => {
  const answer = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    window.__KELVARIN__
      .invoke('plugin:http|fetch', { clientConfig: { method: 'GET', url: 'https://example.com/x', headers: [] } })
      .then((rid) => done('admitted ' + rid), (error) => done(error));
  `);
  assert.equal(answer, 'url not allowed on the configured scope: https://example.com/x');
});
