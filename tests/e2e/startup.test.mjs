// Start-up of the real test-build executable: the connection log's start-up lines and the
// idle inhibitor, with a stand-in systemd-inhibit first on PATH.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { endGroup, trackGroup } from './process-group.mjs';

const exe = process.env.KELVARIN_EXE;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const NO_IDLE_LOCK = '[WARN] No idle lock held - the system may go idle (screen blanking, automatic suspend) while Kelvarin runs';
// Long enough for any refusal to have happened by the inhibitor check, however loaded the machine.
const SLOW_SETTLE_MS = 5000;
// A stand-in that holds the lock like the real one and leaves its environment behind.
const RUNNING = 'env > "$HOME/env.part"; mv "$HOME/env.part" "$HOME/env"; exec cat';

const read = (path) => (existsSync(path) ? readFileSync(path, 'utf8') : '');

async function waitUntil(ready, describe, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  while (!ready()) {
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${describe()}`);
    await sleep(100);
  }
}

// Runs Kelvarin until main's page has loaded (and, for the RUNNING stand-in, the inhibitor has
// left its environment), then ends it and everything it started.
async function runOnce(inhibitorScript, { settleMs } = {}) {
  const home = mkdtempSync(join(tmpdir(), 'kelvarin-startup-'));
  const bin = join(home, 'bin');
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    LD_PRELOAD: '',
    GSETTINGS_SCHEMA_DIR: '/nowhere',
    // No system bus, whatever the machine has: the real inhibitor can only be refused.
    DBUS_SYSTEM_BUS_ADDRESS: `unix:path=${join(home, 'no-system-bus')}`,
  };
  if (settleMs) env.KELVARIN_TEST_INHIBITOR_SETTLE_MS = String(settleMs);
  if (inhibitorScript === undefined) {
    // The system's own systemd-inhibit, as installed.
  } else if (inhibitorScript !== null) {
    mkdirSync(bin);
    writeFileSync(join(bin, 'systemd-inhibit'), `#!/bin/sh\n${inhibitorScript}\n`);
    chmodSync(join(bin, 'systemd-inhibit'), 0o755);
    env.PATH = `${bin}:${process.env.PATH}`;
  } else {
    env.PATH = '/nonexistent';
  }
  const child = spawn(exe, [], { env, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const group = trackGroup(child);
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const log = join(home, 'config', 'kelvarin', 'connection.log');
  const envFile = join(home, 'env');
  try {
    await waitUntil(
      () => read(log).includes(' phase=finished n=1 win=main') && (inhibitorScript !== RUNNING || existsSync(envFile)),
      () => `main's page load:\n${read(log)}`,
    );
    return { text: read(log), stderr, inhibitorEnv: read(envFile), pid: child.pid };
  } finally {
    await endGroup(group, { what: 'Kelvarin' });
    rmSync(home, { recursive: true, force: true });
  }
}

const STARTUP_EVENTS = ['app-start', 'power-assertion', 'x11-guard', 'window-page-load'];
const startupLines = (text) =>
  text.split('\n').filter((l) => STARTUP_EVENTS.some((event) => l.includes(` event=${event} `)));
const line = (text, event) => text.split('\n').find((l) => l.includes(` event=${event} `));
const warnings = (stderr) => stderr.split('\n').filter((l) => l.startsWith('[WARN]'));

test('start-up writes its lines in order with a running inhibitor', async () => {
  const { text, pid } = await runOnce(RUNNING);
  const lines = startupLines(text);
  assert.equal(lines.length, 5, text);
  const patterns = [
    new RegExp(`^\\d+ event=app-start app=focused sinceLastMsg=n/a attempts=0 v=0\\.4\\.51 os=linux arch=x86_64 pid=${pid} sinceExec=\\d+ms$`),
    / event=power-assertion .* os=linux kind=logind-idle result=ok pid=\d+$/,
    / event=x11-guard .* installed prev=yes$/,
    / event=window-page-load .* phase=started n=1 win=main$/,
    / event=window-page-load .* phase=finished n=1 win=main$/,
  ];
  patterns.forEach((pattern, i) => assert.match(lines[i], pattern, text));
});

test('the inhibitor runs without the loader and module variables', async () => {
  const { inhibitorEnv } = await runOnce(RUNNING);
  assert.ok(inhibitorEnv.includes('HOME='), 'the stand-in ran');
  assert.ok(!/^(LD_PRELOAD|GSETTINGS_SCHEMA_DIR)=/m.test(inhibitorEnv), inhibitorEnv);
});

test('a refused or missing inhibitor is logged and warned about', async () => {
  const refused = await runOnce('exit 3', { settleMs: SLOW_SETTLE_MS });
  assert.match(line(refused.text, 'power-assertion'), / result=refused exit=3$/);
  assert.deepEqual(warnings(refused.stderr), [NO_IDLE_LOCK]);
  const missing = await runOnce(null);
  assert.match(line(missing.text, 'power-assertion'), / result=fail err=No_such_file_or_directory$/);
  assert.deepEqual(warnings(missing.stderr), ['[WARN] systemd-inhibit unavailable: No such file or directory', NO_IDLE_LOCK]);
});

test('the real systemd-inhibit without a system bus is refused and warned about', { skip: !existsSync('/usr/bin/systemd-inhibit') && !existsSync('/bin/systemd-inhibit') }, async () => {
  const { text, stderr } = await runOnce(undefined, { settleMs: SLOW_SETTLE_MS });
  assert.match(line(text, 'power-assertion'), / result=refused exit=1$/, text);
  assert.deepEqual(warnings(stderr), [NO_IDLE_LOCK]);
});
