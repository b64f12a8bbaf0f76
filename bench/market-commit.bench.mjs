// From the native flush of a "stream-data" batch to the main window's commit of the market
// worker's merge of it, in a test build logged in to the fake exchange, which replays the tennis
// recording from line FROM_LINE (where its busiest half hour of play begins) at its own pace and at
// ten times it; the lines before FROM_LINE are sent at once first, so the market is whole when the
// paced part begins, and batches flushed in the first SETTLE_MS are left out. A third run sends
// only those head lines, flat out (the buffer cuts them at 256 KiB), for the page-thread time per
// batch. Native times come from the test build's flush notes (KELVARIN_STREAM_FLUSHES), the
// page's from its stream probe (the market data test hook); both read the wall clock, the page's
// in whole milliseconds. The floor, in the same runs and over the same batches, is the flush to
// the batch's arrival in the page's stream handler: what the delivery alone costs. Usage:
//   DISPLAY=:N KELVARIN_EXE=build-test/Kelvarin FAKE_EXCHANGE_EXE=build-test/tools/fake-exchange/fake-exchange \
//     node bench/market-commit.bench.mjs [FILE.jsonl] [WALL_SECONDS]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { startFakeExchange } from '../tests/e2e/fake-exchange.mjs';
import { startWatchedKelvarin } from '../tests/e2e/kelvarin-run.mjs';
import { acceptTerms } from '../tests/e2e/terms.mjs';

const FILE = resolve(process.argv[2] ?? '/work/shared/fixtures/exchange/streams/1.200806927.jsonl');
const MARKET_ID = '1.200806927';
const FROM_LINE = 13507;
const SETTLE_MS = 5000;
const APP_KEY = 'bench-market-app-key';
const TOKEN = 'bench-market-token';
const hook = 'window.__KELVARIN_TEST__.marketData';
const sessionHook = 'window.__KELVARIN_TEST__.session';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const load = () => loadavg().map((value) => value.toFixed(2)).join(' ');

// Each paced part lasts WALL_SECONDS (default 120): that much of the recording at its own pace,
// ten times that much at ten times it.
const WALL_MS = Number(process.argv[3] ?? 120) * 1000;
const RUNS = [
  { name: 'recorded speed', speed: 1, recordedMs: WALL_MS },
  { name: '10x speed', speed: 10, recordedMs: 10 * WALL_MS },
];

const lines = readFileSync(FILE, 'utf8').split('\n').filter((line) => line.trim() !== '');
const ptOf = (line) => Number(/"pt":(\d+)/.exec(line)?.[1]);
function linesWithin(recordedMs) {
  const first = ptOf(lines[FROM_LINE]);
  let last = FROM_LINE;
  while (last < lines.length && ptOf(lines[last]) - first <= recordedMs) last++;
  return last - FROM_LINE;
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
function tail(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return { n: sorted.length, p50: quantile(sorted, 0.5), p99: quantile(sorted, 0.99), max: sorted[sorted.length - 1] };
}

function flushNotes(file) {
  const notes = { f: [], d: [] };
  for (const line of readFileSync(file, 'utf8').trim().split('\n')) {
    const [stage, monoUs, wallUs, bytes] = line.split(' ');
    notes[stage]?.push({ monoUs: Number(monoUs), wallMs: Number(wallUs) / 1000, bytes: Number(bytes) });
  }
  return notes;
}

async function run(replay, { wait }) {
  const scratch = mkdtempSync(join(tmpdir(), 'kelvarin-market-commit-'));
  const notesFile = join(scratch, 'flushes');
  process.env.KELVARIN_STREAM_FLUSHES = notesFile;
  const fake = await startFakeExchange(
    { lifetimeMs: 900000, credentials: { appKey: APP_KEY, session: TOKEN }, markets: [], stream: { replay } },
    { withCa: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  const kelvarin = await startWatchedKelvarin();
  try {
    const { session } = kelvarin;
    await session.waitFor(`return window.__KELVARIN_TEST__?.marketData !== undefined && window.__KELVARIN_TEST__.settings !== undefined;`);
    await acceptTerms(session);
    await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.undockMode', false);`);
    const row = await session.execute(
      `return { ...${sessionHook}.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' }),
                streamPort: '${fake.ready.streamPort}' };`,
    );
    await session.execute(
      `${sessionHook}.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: 'bench-vendor', appKey: '${APP_KEY}', exchange: arguments[0] });`,
      [row],
    );
    await session.waitFor(`return ${sessionHook}.core().isLoggedIn;`);
    await session.execute(`${hook}.startProbe(); ${hook}.openEmpty('${MARKET_ID}');`);
    await wait(async () => session.execute(`return ${hook}.probeRecord();`));
    await sleep(1000);
    const record = await session.execute(`return ${hook}.probeRecord();`);
    return { record, notes: flushNotes(notesFile) };
  } finally {
    await kelvarin.stop();
    await fake.stop();
    delete process.env.KELVARIN_STREAM_FLUSHES;
    rmSync(scratch, { recursive: true, force: true });
  }
}

// Pairs the page's batches with the native notes by their count (every batch handed to "main"
// reaches its stream handler, in order) and checks the pairing by size.
function paired({ record, notes }) {
  const mismatched = [];
  const batches = record.batches.flatMap((batch) => {
    const flushed = notes.f[batch.index - 1];
    const delivered = notes.d[batch.index - 1];
    if (!flushed || !delivered || delivered.bytes !== batch.chars || flushed.bytes !== batch.chars) {
      mismatched.push(batch.index);
      return [];
    }
    const commit = record.commits.find((c) => c.lastBatch >= batch.index);
    return [{ ...batch, flushed, delivered, committedMs: commit?.atMs }];
  });
  return { batches, mismatched, notes: notes.f.length };
}

// Until the page has taken at least the replayed lines' bytes and a commit shows its last batch.
const untilReceived = (lineCount) => {
  const expected = lines.slice(0, lineCount).reduce((sum, line) => sum + line.length + 2, 0);
  return async (read) => {
    for (;;) {
      const record = await read();
      const taken = record ? record.batches.reduce((sum, b) => sum + b.chars, 0) : 0;
      if (taken >= expected && record.commits.at(-1)?.lastBatch >= record.batches.filter((b) => b.queued).at(-1)?.index) return;
      await sleep(500);
    }
  };
};

const ms = (value) => (value === undefined ? '-' : `${value.toFixed(1)} ms`);
const loadBefore = load();
const results = [];
for (const { name, speed, recordedMs } of RUNS) {
  const count = linesWithin(recordedMs);
  const replay = { file: FILE, speed, fromLine: FROM_LINE, maxLines: FROM_LINE + count };
  const loadAt = load();
  const measured = paced(await run(replay, { wait: untilReceived(FROM_LINE + count) }));
  results.push({ name, count, loadAt, ...measured });
}
const burstLoad = load();
const burst = await run({ file: FILE, intervalMs: 0, maxLines: FROM_LINE }, { wait: untilReceived(FROM_LINE) });
const loadAfter = load();

function paced(raw) {
  const { batches, mismatched, notes } = paired(raw);
  const firstFlush = Math.min(...batches.map((b) => b.flushed.wallMs));
  const measured = batches.filter((b) => b.queued && b.flushed.wallMs - firstFlush >= SETTLE_MS);
  const uncommitted = measured.filter((b) => b.committedMs === undefined).length;
  const committed = measured.filter((b) => b.committedMs !== undefined);
  return {
    mismatched, notes, uncommitted,
    commit: tail(committed.map((b) => b.committedMs - b.flushed.wallMs)),
    arrival: tail(committed.map((b) => b.atMs - b.flushed.wallMs)),
    bytes: tail(committed.map((b) => b.flushed.bytes)),
  };
}

console.log(`market commit latency, ${FILE}, paced from line ${FROM_LINE}, batches of the first ${SETTLE_MS} ms left out; load ${loadBefore} -> ${loadAfter}`);
for (const r of results) {
  console.log(
    `${r.name.padEnd(15)} (${r.count} paced lines, load ${r.loadAt}): flush -> commit n=${r.commit.n} p50 ${ms(r.commit.p50)} p99 ${ms(r.commit.p99)} max ${ms(r.commit.max)}; ` +
      `floor flush -> page arrival p50 ${ms(r.arrival.p50)} p99 ${ms(r.arrival.p99)} max ${ms(r.arrival.max)}; ` +
      `ratio p50 ${(r.commit.p50 / Math.max(1, r.arrival.p50)).toFixed(1)} p99 ${(r.commit.p99 / Math.max(1, r.arrival.p99)).toFixed(1)}; ` +
      `batch bytes p50 ${r.bytes.p50} max ${r.bytes.max}; unpaired ${r.mismatched.length} of ${r.notes}, never committed ${r.uncommitted}`,
  );
}
{
  const { batches, mismatched } = paired(burst);
  const queued = batches.filter((b) => b.queued);
  const { spans } = burst.record;
  const total = spans.batch + spans.dispatch + spans.result + spans.commit;
  const handler = tail(burst.record.batchMs);
  const per256KiB = total / Math.max(1, queued.reduce((sum, b) => sum + b.flushed.bytes, 0) / 262144);
  console.log(
    `head flat out (${FROM_LINE} lines, load ${burstLoad}): ${queued.length} batches, bytes p50 ${tail(queued.map((b) => b.flushed.bytes)).p50} max ${tail(queued.map((b) => b.flushed.bytes)).max}; ` +
      `page thread per 256 KiB ${ms(per256KiB)}, per batch ${ms(total / Math.max(1, queued.length))} (stream handler ${ms(spans.batch / Math.max(1, queued.length))}, ` +
      `dispatch ${ms(spans.dispatch / Math.max(1, queued.length))}, result ${ms(spans.result / Math.max(1, queued.length))}, deferred commits ${ms(spans.commit / Math.max(1, queued.length))}); ` +
      `stream handler per batch p50 ${ms(handler.p50)} max ${ms(handler.max)}; flush -> commit max ${ms(tail(queued.map((b) => b.committedMs - b.flushed.wallMs)).max)}; unpaired ${mismatched.length}`,
  );
}
