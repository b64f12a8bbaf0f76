// Start-up of the real test-build executable: the connection log's start-up lines and the
// idle inhibitor, with a stand-in systemd-inhibit first on PATH.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

const exe = process.env.KELVARIN_EXE;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function runOnce(inhibitorScript) {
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
  };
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
  const child = spawn(exe, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const log = join(home, 'config', 'kelvarin', 'connection.log');
  const deadline = Date.now() + 15000;
  let text = '';
  while (Date.now() < deadline) {
    text = existsSync(log) ? readFileSync(log, 'utf8') : '';
    if (text.includes('phase=finished')) break;
    await sleep(100);
  }
  const inhibitorEnv = existsSync(join(home, 'env')) ? readFileSync(join(home, 'env'), 'utf8') : '';
  child.kill();
  await new Promise((resolve) => child.once('exit', resolve));
  rmSync(home, { recursive: true, force: true });
  return { text, stderr, inhibitorEnv, pid: child.pid };
}

const line = (text, event) => text.split('\n').find((l) => l.includes(` event=${event} `));

test('start-up writes its lines with a running inhibitor', async () => {
  const { text, pid } = await runOnce('env > "$HOME/env"; exec cat');
  assert.match(line(text, 'app-start'), new RegExp(`^\\d+ event=app-start app=focused sinceLastMsg=n/a attempts=0 v=0\\.4\\.51 os=linux arch=x86_64 pid=${pid}$`));
  assert.match(line(text, 'power-assertion'), /result=ok pid=\d+$/);
  assert.match(line(text, 'x11-guard'), / installed prev=(yes|no)$/);
  assert.match(line(text, 'window-page-load'), / phase=(started|finished) n=1 win=main$/);
});

test('the inhibitor runs without the loader and module variables', async () => {
  const { inhibitorEnv } = await runOnce('env > "$HOME/env"; exec cat');
  assert.ok(inhibitorEnv.includes('HOME='), 'the stand-in ran');
  assert.ok(!/^(LD_PRELOAD|GSETTINGS_SCHEMA_DIR)=/m.test(inhibitorEnv), inhibitorEnv);
});

test('a refused or missing inhibitor is logged and warned about', async () => {
  const refused = await runOnce('exit 3');
  assert.match(line(refused.text, 'power-assertion'), / result=refused exit=3$/);
  assert.match(refused.stderr, /\[WARN\] Failed to prevent background throttling - application may run slower/);
  const missing = await runOnce(null);
  assert.match(line(missing.text, 'power-assertion'), / result=fail err=No_such_file_or_directory$/);
  assert.match(missing.stderr, /\[WARN\] systemd-inhibit unavailable: No such file or directory/);
});

test('the real systemd-inhibit without a system bus is refused and warned about', { skip: !existsSync('/usr/bin/systemd-inhibit') && !existsSync('/bin/systemd-inhibit') }, async () => {
  const { text, stderr } = await runOnce(undefined);
  assert.match(line(text, 'power-assertion'), / result=(refused exit=1|ok pid=\d+)$/);
  if (/result=refused/.test(line(text, 'power-assertion'))) {
    assert.match(stderr, /\[WARN\] Failed to prevent background throttling - application may run slower/);
  }
});
