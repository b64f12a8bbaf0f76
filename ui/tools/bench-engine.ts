// On-demand timing of the market engines in Node on one core: the replay of a recorded stream
// through the worker's merge, batched and one line a batch, with JSON.parse of the same lines
// as the floor taken in turn with them; a window's engines one line a batch in a process of
// their own; the market worker's path with its structured copies; a first pass in fresh
// processes beside JSON.parse's own; one runner update and the exit profit and loss.
// Usage: npm run -s bench:engine [-- FILE]
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { changesOf, createMarketEngines, createWorkerEngines, marketIdOf, replayStream, type Bet, type MarketState } from '../src/market-data';
import { createRequestHandler } from '../src/market-data/worker/handleRequest';
import { createMarketSync } from '../src/market-data/worker/marketSync';
import type { MarketWorkerBatchResult } from '../src/market-data/worker/protocol';
import { recordedStreamsDir } from '../src/market-data/engine/testdata/recordedStreams';
import { median, timeInTurn } from './lib/inTurn';

const file = process.argv.slice(2).find((arg) => arg !== '--') ?? join(recordedStreamsDir(), '1.200806927.jsonl');
if (!existsSync(file)) {
  console.error(`no recorded stream at ${file}: give one as the argument`);
  process.exit(1);
}
const lines = readFileSync(file, 'utf8').split('\n').filter((line) => line.trim());
// The market worker's engines, as the worker merges with them. A window's (keyed views on each
// record) make the page's records in the worker path, after the replays: run before them, they
// would share the code's type feedback with the worker's, as no window or worker ever does.
const engines = createWorkerEngines();
const windowEngines = createMarketEngines();
const load = () => loadavg().map((value) => value.toFixed(2)).join(' ');
const loadBefore = load();

/** Milliseconds per run: the median of `runs` after `warmup` unmeasured runs. */
const time = (run: () => void, runs: number, warmup = 3): number => timeInTurn([run], runs, warmup)[0] as number;

// The window sends the market worker a batch every 50 ms: 256 lines is what it gathers from a
// feed of about 5,000 lines/s.
const LINES_PER_BATCH = 256;
let sink = 0;
const [replayMs, singleMs, parseMs] = timeInTurn(
  [
    () => {
      sink += replayStream(engines, lines, [], undefined, LINES_PER_BATCH).lines;
    },
    () => {
      sink += replayStream(engines, lines).lines;
    },
    () => {
      for (const line of lines) sink += (JSON.parse(line) as { pt: number }).pt;
    },
  ],
  15,
) as [number, number, number];
// Bundled beside this tool (tools/bundled.mjs), as the page's code is.
const besideThis = (tool: string) => fileURLToPath(new URL(`./${tool}.mjs`, import.meta.url));
const windowMerge = JSON.parse(
  execFileSync(process.execPath, [besideThis('bench-window-merge'), file], { encoding: 'utf8' }),
) as { mergeMs: number; parseMs: number };

// The window's worker path as a whole, 256 lines a batch: the page's request as the structured
// copy gives it to the worker (a text of the batch's lines, the markets the page changed), the
// worker's merge, its result copied back to the page, and the page taking it. The markets are
// open empty from the start, as the window opens its market before the stream names it.
const ids = new Set<string>();
for (const line of lines) for (const change of changesOf(line)) ids.add(marketIdOf(change) ?? '');
ids.delete('');
const batchesOf = (perBatch: number) => {
  const texts: string[] = [];
  for (let at = 0; at < lines.length; at += perBatch) texts.push(`${lines.slice(at, at + perBatch).join('\r\n')}\r\n`);
  return texts;
};
const batches = batchesOf(LINES_PER_BATCH);
// At recorded speed, and at ten times it, a 50 ms dispatch gathers about one line.
const singleBatches = batchesOf(1);
let copyMs = 0;
const copied = <T>(value: T): T => {
  const started = performance.now();
  const copy = structuredClone(value);
  copyMs += performance.now() - started;
  return copy;
};
/** `wholeMap`: every request sends the whole map, as the window did before the worker held it. */
function workerPath(wholeMap: boolean, texts: readonly string[] = batches): number {
  const handle = createRequestHandler(engines);
  const sync = createMarketSync();
  const settings = {};
  const live: Record<string, MarketState> = {};
  for (const id of ids) live[id] = windowEngines.markets.create({ id }).updated as MarketState;
  copyMs = 0;
  for (const batch of texts) {
    if (wholeMap) sync.resend();
    const result = sync.complete(copied(handle(copied(sync.request(live, [batch], settings))) as MarketWorkerBatchResult));
    for (const id in result.updated) {
      live[id] = result.updated[id] as MarketState;
      sync.took(id, live[id] as MarketState);
    }
  }
  return copyMs;
}
const copiesOf: [number[], number[]] = [[], []];
const [workerMs, wholeMapMs] = timeInTurn(
  [false, true].map((wholeMap, k) => () => {
    (copiesOf[k] as number[]).push(workerPath(wholeMap));
  }),
  9,
) as [number, number];
const [workerCopiesMs, wholeMapCopiesMs] = copiesOf.map(median) as [number, number];
// One line a batch through the worker path, in turn with JSON.parse of the same lines.
const singleCopies: number[] = [];
const [workerSingleMs, singleParseMs] = timeInTurn(
  [
    () => {
      singleCopies.push(workerPath(false, singleBatches));
    },
    () => {
      for (const line of lines) sink += (JSON.parse(line) as { pt: number }).pt;
    },
  ],
  5,
  1,
) as [number, number];
const workerSingleCopiesMs = median(singleCopies);

// The first pass of a fresh process, one line a batch, as the replay command times it, in turn
// with JSON.parse's own first pass over the same lines in a fresh Node process.
const FRESH_PASSES = 5;
const replayTool = besideThis('replay');
const parseOnce = `const lines = require('node:fs').readFileSync(process.argv[1], 'utf8').split('\\n').filter((line) => line.trim());
let sink = 0; const started = performance.now();
for (const line of lines) sink += JSON.parse(line).pt;
const seconds = (performance.now() - started) / 1000;
console.log(JSON.stringify({ linesPerSecond: Math.round(lines.length / seconds), sink: sink > 0 }));`;
const firstPasses: number[] = [];
const firstParses: number[] = [];
for (let i = 0; i < FRESH_PASSES; i++) {
  const output = execFileSync(process.execPath, [replayTool, file], { encoding: 'utf8', maxBuffer: 1 << 28 });
  firstPasses.push((JSON.parse(output) as { linesPerSecond: number }).linesPerSecond);
  const parsed = execFileSync(process.execPath, ['-e', parseOnce, file], { encoding: 'utf8' });
  firstParses.push((JSON.parse(parsed) as { linesPerSecond: number }).linesPerSecond);
}

// A runner in play with a full ladder, moved by one-level deltas as most stream lines do.
const midway = Math.floor(lines.length * 0.7);
let seeded = engines.markets.create({ id: '1.200806927' }).updated as MarketState;
for (const line of lines.slice(0, midway)) {
  for (const change of changesOf(line)) seeded = engines.markets.update(seeded, change).updated ?? seeded;
}
const runner = seeded.runners[0];
if (!runner) throw new Error('no runner in the stream');
const best = runner.highest.lay;
const deltas = Array.from({ length: 64 }, (_, i) => ({
  id: Number(runner.selectionId),
  atb: [[best, 10 + i]],
  atl: [[engines.ticks.getTick(best, 1), 20 + i]],
  trd: [[best, 1000 + i]],
  ltp: best,
}));
const marketChange = { id: seeded.marketId };
const UPDATES = 20000;
const runnerMs = time(() => {
  let current = runner;
  for (let i = 0; i < UPDATES; i++) {
    current = engines.runners.update(current, deltas[i & 63] as Record<string, unknown>, marketChange, {}).updated ?? current;
  }
  sink += current.sum.lay;
}, 9);

const bets: Bet[] = Array.from({ length: 50 }, (_, i) => ({
  side: i % 2 ? 'LAY' : 'BACK',
  price: engines.ticks.default[40 + i] as number,
  size: 2 + i,
  sizeMatched: 2 + i,
  avgPriceMatched: engines.ticks.default[40 + i] as number,
}));
const EXITS = 2000;
const exitMs = time(() => {
  for (let i = 0; i < EXITS; i++) {
    const exit = engines.pnl.calculateExitPnL(bets, { hedge: i % 2 === 0, betCommission: 0.05 });
    sink += exit === 0 ? 0 : (exit['2'] as number);
  }
}, 9);

// The merge's figures against a reference rate of 65,000 lines/s, a stream cache measured on
// another machine: ratios to it hold only where the machines compare; those to JSON.parse hold here.
const REFERENCE = 65000;
const perSecond = (ms: number) => Math.round(lines.length / (ms / 1000));
const parsePerSecond = perSecond(parseMs);
const sortedFirst = firstPasses.slice().sort((a, b) => a - b);
const firstMedian = median(firstPasses);
const row = (measure: string, rate: string, floor: string, reference: string) =>
  `${measure.padEnd(40)} ${rate.padStart(16)} ${floor.padStart(20)} ${reference.padStart(10)}`;
const rate = (value: number) => `${value.toLocaleString('en')} lines/s`;
const reference = (value: number) => `${(value / REFERENCE).toFixed(2)} ×`;
console.log(`${lines.length} lines of ${file.split('/').pop()}, Node ${process.version}, load ${loadBefore} -> ${load()}`);
console.log(row('measure', 'rate', 'time / JSON.parse', '÷ 65,000'));
console.log(row('JSON.parse alone', rate(parsePerSecond), `${parseMs.toFixed(1)} ms = 1.00`, reference(parsePerSecond)));
for (const [measure, ms] of [
  [`replay, ${LINES_PER_BATCH} lines per batch`, replayMs],
  ['replay, one line per batch', singleMs],
] as const) {
  console.log(row(measure, rate(perSecond(ms)), `${ms.toFixed(1)} ms = ${(ms / parseMs).toFixed(2)}`, reference(perSecond(ms))));
  console.log(row('  merge alone (replay less JSON.parse)', '', `${(ms - parseMs).toFixed(1)} ms = ${((ms - parseMs) / parseMs).toFixed(2)}`, ''));
}
console.log(
  row(
    '  the same with a window’s engines',
    rate(perSecond(windowMerge.mergeMs)),
    `${windowMerge.mergeMs.toFixed(1)} ms = ${(windowMerge.mergeMs / windowMerge.parseMs).toFixed(2)}`,
    reference(perSecond(windowMerge.mergeMs)),
  ),
  `  (own process, JSON.parse in turn with it: ${windowMerge.parseMs.toFixed(1)} ms)`,
);
console.log(
  row(`worker path, ${LINES_PER_BATCH} lines a batch, with copies`, rate(perSecond(workerMs)), `${workerMs.toFixed(1)} ms = ${(workerMs / parseMs).toFixed(2)}`, reference(perSecond(workerMs))),
);
console.log(row('  of it the structured copies both ways', '', `${workerCopiesMs.toFixed(1)} ms = ${(workerCopiesMs / parseMs).toFixed(2)}`, ''));
console.log(
  row('  the same sending the whole map each batch', rate(perSecond(wholeMapMs)), `${wholeMapMs.toFixed(1)} ms = ${(wholeMapMs / parseMs).toFixed(2)}`, reference(perSecond(wholeMapMs))),
);
console.log(row('  of it the structured copies both ways', '', `${wholeMapCopiesMs.toFixed(1)} ms = ${(wholeMapCopiesMs / parseMs).toFixed(2)}`, ''));
console.log(
  row('worker path, one line a batch, with copies', rate(perSecond(workerSingleMs)), `${workerSingleMs.toFixed(1)} ms = ${(workerSingleMs / singleParseMs).toFixed(2)}`, reference(perSecond(workerSingleMs))),
  `  (JSON.parse in turn with it: ${singleParseMs.toFixed(1)} ms)`,
);
console.log(row('  of it the structured copies both ways', '', `${workerSingleCopiesMs.toFixed(1)} ms = ${(workerSingleCopiesMs / singleParseMs).toFixed(2)}`, ''));
const firstParseMedian = median(firstParses);
console.log(row(`JSON.parse first pass, fresh process (${FRESH_PASSES}), median`, rate(firstParseMedian), '', reference(firstParseMedian)));
console.log(
  row(
    `first pass, fresh process (${FRESH_PASSES}), median`,
    rate(firstMedian),
    `${(firstParseMedian / firstMedian).toFixed(2)} (first pass)`,
    reference(firstMedian),
  ),
  `  range ${rate(sortedFirst[0] as number)} to ${rate(sortedFirst[sortedFirst.length - 1] as number)}`,
);
console.log(`per-batch cost (one line a batch less the batched replay, a line): ${(((singleMs - replayMs) * 1000) / lines.length).toFixed(2)} µs`);
console.log(`runner delta update: ${((runnerMs * 1000) / UPDATES).toFixed(2)} µs (target ≤ 20 µs)`);
console.log(`calculateExitPnL, 350 prices × 50 bets: ${(exitMs / EXITS).toFixed(3)} ms (target ≤ 0.5 ms)`);
if (Number.isNaN(sink)) process.exit(1);
