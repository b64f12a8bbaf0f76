// A small WebDriver client over plain HTTP for WebKitWebDriver, and a launcher that starts the
// driver with a throw-away profile so tests never touch the user's data.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { endGroup, trackGroup, waitForGroupToHoldOnly } from './process-group.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An async page script with the bridge at hand; `settle` turns a promise into {ok} or {err}.
export const inPage = (script) => `
  const done = arguments[arguments.length - 1];
  const bridge = window.__KELVARIN__;
  const settle = (p) => p.then((v) => ({ ok: v }), (e) => ({ err: String(e) }));
  (async () => { ${script} })().then(done, (e) => done({ thrown: String(e) }));
`;

// Keeps every stream batch the current window receives in `window.__batches`.
export const collectStreamBatches = (session) =>
  session.executeAsync(
    inPage(`
      window.__batches = [];
      await bridge.invoke('plugin:event|listen', { event: 'stream-data' });
      bridge.listen('stream-data', (e) => window.__batches.push(e.payload));
    `),
  );

export class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }

  // The handle of a window other than `known`, once the driver sees one.
  async waitForOtherWindow(known, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const handles = await this.command('GET', '/window/handles');
      const other = handles.find((handle) => handle !== known);
      if (other) return other;
    }
    return undefined;
  }

  title() {
    return this.command('GET', '/title');
  }

  windowRect() {
    return this.command('GET', '/window/rect');
  }

  execute(script, args = []) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  /** The driver's id of the first element matching a CSS selector. */
  async element(css) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: css });
    return Object.values(found)[0];
  }

  /** A real click, as the user's pointer makes it, once nothing covers the element's centre (a toast or a cover going). */
  async click(css, { timeoutMs = 20000 } = {}) {
    const id = await this.element(css);
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const cover = await this.execute(
        `const e = document.querySelector(arguments[0]); if (!e) return null; e.scrollIntoView({ block: 'nearest', inline: 'nearest' }); const r = e.getBoundingClientRect();
         const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
         return !top || e.contains(top) ? null : (top.dataset.testid || top.tagName) + ' ' + String(top.className).slice(0, 80);`,
        [css],
      );
      if (cover === null) break;
      if (Date.now() > deadline) throw new Error(`${css} stays covered by ${cover}`);
      await new Promise((done) => setTimeout(done, 100));
    }
    return this.command('POST', `/element/${id}/click`, {});
  }

  /** Clears a field and types into it key by key. */
  async typeInto(css, text) {
    const id = await this.element(css);
    await this.command('POST', `/element/${id}/clear`, {});
    await this.command('POST', `/element/${id}/value`, { text });
  }

  executeAsync(script, args = []) {
    return this.command('POST', '/execute/async', { script, args });
  }

  async waitFor(script, { timeoutMs = 30000, args = [] } = {}) {
    const deadline = Date.now() + timeoutMs;
    let last;
    while (Date.now() < deadline) {
      last = await this.execute(script, args).catch((error) => error);
      if (last && !(last instanceof Error)) return last;
      await sleep(100);
    }
    throw new Error(`timed out waiting for: ${script} (last: ${last})`);
  }
}

// What the driver and the browser it starts print (the test build writes page console
// messages to standard output), kept up to a bound for the test to read.
const OUTPUT_KEPT = 4 * 1024 * 1024;

// Starts WebKitWebDriver and a session that launches `binary` in automation mode. A `profile`
// folder given by the caller is the caller's: it is kept on stop, so a later start runs on it.
// `stop` ends the driver's whole process group, Kelvarin with it, and fails if any of it stays.
export async function startKelvarin(binary, { profile: ownProfile } = {}) {
  const port = await freePort();
  const profile = ownProfile ?? mkdtempSync(join(tmpdir(), 'kelvarin-e2e-'));
  const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    env: {
      ...process.env,
      HOME: profile,
      XDG_DATA_HOME: join(profile, 'data'),
      XDG_CACHE_HOME: join(profile, 'cache'),
      XDG_CONFIG_HOME: join(profile, 'config'),
    },
    // Piped, not inherited: the browser the driver starts must not hold the test runner's
    // output open after the test ends.
    stdio: ['ignore', 'pipe', 'pipe'],
    detached: true,
  });
  const group = trackGroup(driver);
  let output = '';
  const keep = (chunk) => {
    process.stderr.write(chunk);
    output += chunk;
    if (output.length > 2 * OUTPUT_KEPT) output = output.slice(-OUTPUT_KEPT);
  };
  driver.stdout.setEncoding('utf8').on('data', keep);
  driver.stderr.setEncoding('utf8').on('data', keep);
  const end = async () => {
    try {
      await endGroup(group, { what: `${binary} under WebDriver` });
    } finally {
      driver.stdout.destroy();
      driver.stderr.destroy();
      if (!ownProfile) rmSync(profile, { recursive: true, force: true });
    }
  };
  const base = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + 10000;
  for (;;) {
    const ready = await fetch(`${base}/status`).then((r) => r.ok, () => false);
    if (ready) break;
    if (Date.now() > deadline) {
      await end();
      throw new Error('WebKitWebDriver did not start');
    }
    await sleep(100);
  }
  const created = await fetch(`${base}/session`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({
      capabilities: {
        alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } },
      },
    }),
  }).then((r) => r.json());
  if (!created.value?.sessionId) {
    await end();
    throw new Error(`could not start a session: ${JSON.stringify(created.value)}`);
  }
  const session = new WebDriverSession(base, created.value.sessionId);
  session.profile = profile;
  session.configDir = join(profile, 'config');
  session.output = () => output;
  session.waitForOutput = async (pattern, timeoutMs = 15000) => {
    const until = Date.now() + timeoutMs;
    while (!pattern.test(output)) {
      if (Date.now() > until) throw new Error(`the output never matched ${pattern}`);
      await sleep(100);
    }
    return output;
  };
  session.stop = async () => {
    await fetch(`${base}/session/${session.id}`, { method: 'DELETE', signal: AbortSignal.timeout(10000) }).catch(() => {});
    // Closing the session closes the browser: let it finish its own shutdown (its last store
    // writes) before the group is told to end.
    await waitForGroupToHoldOnly(group, driver.pid, 5000);
    await end();
  };
  return session;
}
