// The fake exchange as a process of its own, started from a scenario and ready once it has
// printed its "ready" line (its ports, and the CA it made when asked for one).
import { spawn } from 'node:child_process';
import { appendFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { request } from 'node:https';
import { join } from 'node:path';

import { endGroup, trackGroup } from './process-group.mjs';

// With `requestLog`, `requests()` answers the HTTPS requests the fake has received so far and
// `streamLines()` the lines its stream clients sent, each with its arrival (`atMs`). With
// `withCa`, `rpc(method, params, credentials)` asks the fake's betting API directly: what the
// exchange itself holds, beside what the application shows. `move(m)` moves a market at once (a
// move in the scenario's `moves` shape; the fake reads it within 100 ms).
export async function startFakeExchange(scenario, { withCa = false, requestLog = false } = {}) {
  const scratch = mkdtempSync(join(tmpdir(), 'kelvarin-fake-exchange-'));
  const scenarioFile = join(scratch, 'scenario.json');
  const logFile = join(scratch, 'requests.jsonl');
  const movesFile = join(scratch, 'moves.jsonl');
  writeFileSync(movesFile, '');
  writeFileSync(scenarioFile, JSON.stringify(scenario));
  const args = [
    '--scenario', scenarioFile, ...(withCa ? ['--ca-dir', scratch] : []), ...(requestLog ? ['--request-log', logFile] : []),
    '--moves', movesFile,
  ];
  const child = spawn(process.env.FAKE_EXCHANGE_EXE, args, { stdio: ['ignore', 'pipe', 'inherit'], detached: true });
  const group = trackGroup(child);
  const ready = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const line = text.split('\n').find((l) => l.includes('"ready"'));
      if (line) resolve(JSON.parse(line));
    });
    child.once('exit', (code) => reject(new Error(`fake exchange ended: ${code}`)));
  });
  const logged = () => {
    if (!existsSync(logFile)) return [];
    // Whole lines only: the fake may be writing the last one.
    return readFileSync(logFile, 'utf8').split('\n').slice(0, -1).map((line) => JSON.parse(line));
  };
  return {
    ready,
    rpc(method, params, { appKey, session }) {
      const body = JSON.stringify({ jsonrpc: '2.0', method: `SportsAPING/v1.0/${method}`, params, id: 1 });
      return new Promise((resolve, reject) => {
        const call = request(
          `https://127.0.0.1:${ready.httpsPort}/exchange/betting/json-rpc/v1`,
          {
            method: 'POST',
            ca: readFileSync(ready.caFile),
            headers: { 'X-Application': appKey, 'X-Authentication': session, 'Content-Type': 'application/json' },
          },
          (response) => {
            let text = '';
            response.on('data', (chunk) => (text += chunk));
            response.on('end', () => resolve(JSON.parse(text).result));
          },
        );
        call.once('error', reject);
        call.end(body);
      });
    },
    requests() {
      return logged().filter((entry) => entry.streamConnection === undefined);
    },
    /** The betting API calls of one method (`placeOrders`, …) the fake has received so far. */
    bettingCalls(method) {
      return this.requests().filter(
        (r) => r.target === '/exchange/betting/json-rpc/v1' && JSON.parse(r.body).method === `SportsAPING/v1.0/${method}`,
      );
    },
    move(move) {
      appendFileSync(movesFile, `${JSON.stringify(move)}\n`);
    },
    streamLines() {
      return logged().filter((entry) => entry.streamConnection !== undefined);
    },
    async stop() {
      try {
        await endGroup(group, { what: 'the fake exchange' });
      } finally {
        rmSync(scratch, { recursive: true, force: true });
      }
    },
  };
}
