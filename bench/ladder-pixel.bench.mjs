// From the native flush of a "stream-data" batch to the ladder pixels that show it, in a test build
// logged in to the fake exchange, which replays the tennis recording from line FROM_LINE at ten
// times its pace (the lines before it are sent at once first, so the market is whole when the
// paced part begins; batches flushed in the first SETTLE_MS are left out). The main window shows
// both runners' ladders (the test-only route `#/ladder-live`), re-centred while left alone.
//
// What is measured, per batch: the native flush (the test build's flush notes,
// KELVARIN_STREAM_FLUSHES, wall clock) to the moment the page's first task runs after the
// rendering of the animation frame in which a ladder drew rows from a live market map holding
// that batch's merge (every scheduled ladder paint runs in an animation frame callback; the
// frame's rendering puts the drawn rows on screen). A batch counts when the first paint of some
// ladder from a map holding it drew at least one row (its cells changed on screen); batches
// merged into the same paint all count, the earliest flushed the longest. The page's clock ticks
// in whole milliseconds. Usage:
//   DISPLAY=:N KELVARIN_EXE=build-test/Kelvarin FAKE_EXCHANGE_EXE=build-test/tools/fake-exchange/fake-exchange \
//     node bench/ladder-pixel.bench.mjs [WALL_SECONDS]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { startFakeExchange } from '../tests/e2e/fake-exchange.mjs';
import { startWatchedKelvarin } from '../tests/e2e/kelvarin-run.mjs';
import { acceptTerms } from '../tests/e2e/terms.mjs';

const FILE = resolve('/work/shared/fixtures/exchange/streams/1.200806927.jsonl');
const MARKET_ID = '1.200806927';
const FROM_LINE = 13507;
const SETTLE_MS = 5000;
const SPEED = 10;
const WALL_MS = Number(process.argv[2] ?? 60) * 1000;
const APP_KEY = 'bench-pixel-app-key';
const TOKEN = 'bench-pixel-token';
const hook = 'window.__KELVARIN_TEST__.marketData';
const sessionHook = 'window.__KELVARIN_TEST__.session';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const load = () => loadavg().map((value) => value.toFixed(2)).join(' ');
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

const lines = readFileSync(FILE, 'utf8').split('\n').filter((line) => line.trim() !== '');
const ptOf = (line) => Number(/"pt":(\d+)/.exec(line)?.[1]);
let lastLine = FROM_LINE;
while (lastLine < lines.length && ptOf(lines[lastLine]) - ptOf(lines[FROM_LINE]) <= SPEED * WALL_MS) lastLine++;

// Every ladder paint, with the last batch the live map held and when the frame that drew it was shown.
const WATCH_PAINTS = `
  window.__ladderPaints = [];
  window.__QX_LADDER_PAINTED__ = (selectionId, drawn) => {
    const paint = { selectionId, drawn, batch: ${hook}.probeRecord()?.applied ?? 0, drawnMs: Date.now(), shownMs: null };
    window.__ladderPaints.push(paint);
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { paint.shownMs = Date.now(); channel.port1.close(); };
    channel.port2.postMessage(0);
  };`;

const scratch = mkdtempSync(join(tmpdir(), 'kelvarin-ladder-pixel-'));
const notesFile = join(scratch, 'flushes');
process.env.KELVARIN_STREAM_FLUSHES = notesFile;
const loadBefore = load();
const fake = await startFakeExchange(
  { lifetimeMs: 900000, credentials: { appKey: APP_KEY, session: TOKEN }, markets: [], stream: { replay: { file: FILE, speed: SPEED, fromLine: FROM_LINE, maxLines: lastLine } } },
  { withCa: true },
);
process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
const kelvarin = await startWatchedKelvarin();
let record;
let paints;
try {
  const { session } = kelvarin;
  await session.waitFor(`return window.__KELVARIN_TEST__?.marketData !== undefined && window.__KELVARIN_TEST__.settings !== undefined;`);
  await acceptTerms(session);
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.undockMode', false);
    window.__KELVARIN_TEST__.settings.updateSettings('global.enableAutoScroll', true);`);
  const row = await session.execute(`return { ...${sessionHook}.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' }), streamPort: '${fake.ready.streamPort}' };`);
  await session.execute(`${sessionHook}.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: 'bench-vendor', appKey: '${APP_KEY}', exchange: arguments[0] });`, [row]);
  await session.waitFor(`return ${sessionHook}.core().isLoggedIn;`);
  await session.execute(`${WATCH_PAINTS} ${hook}.startProbe(); ${hook}.openEmpty('${MARKET_ID}'); location.hash = '#/ladder-live';`);
  await session.waitFor(`return document.querySelectorAll('[data-testid="ladder-body-canvas"]').length === 2;`, { timeoutMs: 60000 });
  // The books are whole once the head lines are in: the ladders are centred on them.
  await sleep(SETTLE_MS);
  await session.execute(`document.querySelector('[data-testid="ladder-live-centre"]').click();`);
  const expected = lines.slice(0, lastLine).reduce((sum, line) => sum + line.length + 2, 0);
  for (;;) {
    const taken = await session.execute(`return (${hook}.probeRecord()?.batches ?? []).reduce((sum, b) => sum + b.chars, 0);`);
    if (taken >= expected) break;
    await sleep(1000);
  }
  await sleep(1000);
  record = await session.execute(`return ${hook}.probeRecord();`);
  paints = await session.execute(`return window.__ladderPaints;`);
} finally {
  await kelvarin.stop();
  await fake.stop();
  delete process.env.KELVARIN_STREAM_FLUSHES;
}
const flushed = readFileSync(notesFile, 'utf8').trim().split('\n').map((line) => line.split(' ')).filter(([stage]) => stage === 'f')
  .map(([, , wallUs, bytes]) => ({ wallMs: Number(wallUs) / 1000, bytes: Number(bytes) }));
rmSync(scratch, { recursive: true, force: true });

// The page counts its batches from 1 in arrival order, the native notes in flush order: the same
// order; the pairing is checked by size.
const firstFlush = flushed[0]?.wallMs ?? 0;
const bySelection = new Map();
for (const paint of paints) {
  if (!bySelection.has(paint.selectionId)) bySelection.set(paint.selectionId, []);
  bySelection.get(paint.selectionId).push(paint);
}
const latencies = [];
// The same batches' parts, one per wait on the road: flush to the page's stream handler; the
// processing step handing it to the worker's queue; the dispatch posting it; the worker's answer;
// the live map holding its merge; the commit's notice; the ladder paint drawing it; its frame shown.
const parts = { arrival: [], handed: [], posted: [], answered: [], applied: [], committed: [], drawn: [], shown: [], settled: [] };
const queuedFlushes = [];
const counted = new Set();
let unpaired = 0;
let unseen = 0;
const firstAtOrAfter = (list, index) => list.find((entry) => entry.lastBatch >= index);
for (const batch of record.batches) {
  const flush = flushed[batch.index - 1];
  if (!flush || flush.bytes !== batch.chars) {
    unpaired += 1;
    continue;
  }
  if (!batch.queued || flush.wallMs - firstFlush < SETTLE_MS) continue;
  queuedFlushes.push(flush.wallMs);
  let seen = null;
  for (const list of bySelection.values()) {
    const first = list.find((paint) => paint.batch >= batch.index);
    if (first && first.drawn > 0 && first.shownMs !== null && (seen === null || first.shownMs < seen.shownMs)) seen = first;
  }
  if (seen === null) {
    unseen += 1;
    continue;
  }
  counted.add(flush.wallMs);
  latencies.push(seen.shownMs - flush.wallMs);
  const handed = firstAtOrAfter(record.handed, batch.index)?.atMs ?? batch.atMs;
  const request = firstAtOrAfter(record.requests, batch.index);
  const posted = request?.postedMs ?? handed;
  const answered = request?.answeredMs ?? posted;
  const applied = firstAtOrAfter(record.applies, batch.index)?.atMs ?? answered;
  const committed = firstAtOrAfter(record.commits, batch.index)?.atMs ?? applied;
  parts.arrival.push(batch.atMs - flush.wallMs);
  parts.handed.push(handed - batch.atMs);
  parts.posted.push(posted - handed);
  parts.answered.push(answered - posted);
  parts.applied.push(applied - answered);
  parts.committed.push(committed - applied);
  if (request?.settledMs != null) parts.settled.push(request.settledMs - answered);
  parts.drawn.push(seen.drawnMs - applied);
  parts.shown.push(seen.shownMs - seen.drawnMs);
}

// The floor the fixed waits give by themselves, on the same flushes with no work anywhere: the
// page has each batch at its flush; processing runs 16 ms after the first waiting batch; a
// free-running 50 ms dispatch takes the queue and the answer is the live map at once; a commit at
// most every 32 ms; the ladder asks for its paint at the commit's notice (or at the live map's
// change), its 33 ms poll otherwise; a paint waits 33 ms since the last one, then the next
// animation frame of a 60 Hz display, and is on screen then. Phases of the three free-running
// clocks are spread over their periods and the latencies pooled.
const PROCESS_AFTER_MS = 16;
const DISPATCH_EVERY_MS = 50;
const COMMIT_EVERY_MS = 32;
const POLL_EVERY_MS = 33;
const BUDGET_MS = 33;
const FRAME_MS = 1000 / 60;
const nextTick = (at, phase, every) => phase + Math.ceil((at - phase) / every) * every;
function floorLatencies(requestAtLiveChange) {
  const pooled = [];
  for (let d = 0; d < 10; d++) for (let v = 0; v < 4; v++) for (let q = 0; q < 3; q++) {
    const dispatchPhase = (d * DISPATCH_EVERY_MS) / 10;
    const framePhase = (v * FRAME_MS) / 4;
    const pollPhase = (q * POLL_EVERY_MS) / 3;
    let processAt = -Infinity;
    let lastCommit = -Infinity;
    let commitAt = -Infinity;
    let lastPaint = -Infinity;
    let paintAt = -Infinity;
    for (const flush of queuedFlushes) {
      if (flush > processAt) processAt = flush + PROCESS_AFTER_MS;
      const applied = nextTick(processAt, dispatchPhase, DISPATCH_EVERY_MS);
      if (commitAt < applied) {
        commitAt = applied - lastCommit >= COMMIT_EVERY_MS ? applied : lastCommit + COMMIT_EVERY_MS;
        lastCommit = commitAt;
      }
      const asked = requestAtLiveChange ? applied : Math.min(commitAt, nextTick(applied, pollPhase, POLL_EVERY_MS));
      if (paintAt < applied) {
        paintAt = nextTick(Math.max(asked, lastPaint + BUDGET_MS), framePhase, FRAME_MS);
        lastPaint = paintAt;
      }
      if (counted.has(flush)) pooled.push(paintAt - flush);
    }
  }
  return pooled.sort((a, b) => a - b);
}
const floorAtCommit = floorLatencies(false);
const floorAtLive = floorLatencies(true);
const sorted = latencies.sort((a, b) => a - b);
const ms = (value) => (value === undefined ? '-' : `${value.toFixed(1)} ms`);
console.log(`ladder flush -> pixel, ${FILE} from line ${FROM_LINE} at ${SPEED}x for ${WALL_MS / 1000} s (${lastLine - FROM_LINE} paced lines); load ${loadBefore} -> ${load()}`);
console.log(`batches that changed ladder cells on screen: n=${sorted.length} p50 ${ms(quantile(sorted, 0.5))} p99 ${ms(quantile(sorted, 0.99))} max ${ms(sorted.at(-1))}; ` +
  `targets p50 <= 40 ms, p99 <= 70 ms; batches whose first paint drew nothing ${unseen}; unpaired ${unpaired} of ${flushed.length}; ` +
  `ladder paints ${paints.length}, ${paints.filter((paint) => paint.drawn > 0).length} of them drawing rows`);
const middle = (list) => quantile(list.slice().sort((a, b) => a - b), 0.5);
const p99 = (list) => quantile(list.slice().sort((a, b) => a - b), 0.99);
const renders = record.commits.map((commit) => commit.renderMs).filter((value) => value !== null);
const both = (list) => `${ms(middle(list))} / ${ms(p99(list))}`;
console.log(`  parts, p50 / p99: flush -> page's stream handler ${both(parts.arrival)}; -> handed to the worker's queue ${both(parts.handed)}; ` +
  `-> posted by the dispatch ${both(parts.posted)}; -> the worker's answer ${both(parts.answered)}; -> its merge in the live map ${both(parts.applied)}; ` +
  `(live map -> the commit ${both(parts.committed)}; the answer's task with the React work it set off ${both(parts.settled)}; a commit's React render ${both(renders)} over ${renders.length} commits); live map -> the ladder paint drawing it ${both(parts.drawn)}; -> its frame shown ${both(parts.shown)}`);
console.log(`  floor of the fixed waits on these flushes, p50 / p99: paint asked at the commit's notice ${ms(quantile(floorAtCommit, 0.5))} / ${ms(quantile(floorAtCommit, 0.99))}; ` +
  `asked at the live map's change ${ms(quantile(floorAtLive, 0.5))} / ${ms(quantile(floorAtLive, 0.99))}`);
