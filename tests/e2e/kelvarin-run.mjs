// Runs the test-build executable under WebDriver through a small wrapper, so a test can read
// the process's own exit status and connection log, both kept in a throw-away folder.
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { startKelvarin } from './webdriver.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A `profile` folder given by the caller is kept on stop (see startKelvarin), so a later start
// runs on the same page storage.
export async function startWatchedKelvarin({ profile } = {}) {
  const home = mkdtempSync(join(tmpdir(), 'kelvarin-watched-'));
  const status = join(home, 'exit-status');
  const wrapper = join(home, 'kelvarin');
  writeFileSync(
    wrapper,
    `#!/bin/sh\nXDG_CONFIG_HOME='${join(home, 'config')}' '${process.env.KELVARIN_EXE}' "$@"\necho $? > '${status}'\n`,
  );
  chmodSync(wrapper, 0o755);
  const session = await startKelvarin(wrapper, { profile });
  const logPath = join(home, 'config', 'kelvarin', 'connection.log');
  const log = () => (existsSync(logPath) ? readFileSync(logPath, 'utf8') : '');
  return {
    session,
    configDir: join(home, 'config'),
    log,
    async waitForLog(pattern, timeoutMs = 15000) {
      const deadline = Date.now() + timeoutMs;
      while (Date.now() < deadline) {
        if (pattern.test(log())) return log();
        await sleep(100);
      }
      throw new Error(`the connection log never matched ${pattern}:\n${log()}`);
    },
    async exitStatus(timeoutMs = 15000) {
      const deadline = Date.now() + timeoutMs;
      while (Date.now() < deadline) {
        if (existsSync(status)) {
          const text = readFileSync(status, 'utf8').trim();
          if (text) return Number(text);
        }
        await sleep(100);
      }
      return null;
    },
    async stop() {
      try {
        await session.stop();
      } finally {
        rmSync(home, { recursive: true, force: true });
      }
    },
  };
}

// The events of one kind, in the order the log has them.
export const logEvents = (text, event) => text.split('\n').filter((line) => line.includes(` event=${event} `));
