import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { performance } from 'node:perf_hooks';
import { changesOf, createMarketEngines, replayStream, type Bet, type MarketState } from '../src/market-data';

const STREAM = fileURLToPath(new URL('../../../shared/fixtures/exchange/streams/1.200806927.jsonl', import.meta.url));
const file = process.argv.slice(2).find((arg) => arg !== '--') ?? STREAM;
const lines = readFileSync(file, 'utf8').split('\n').filter((line) => line.trim());
const engines = createMarketEngines();

function median(samples: number[]): number {
  const sorted = samples.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] as number;
}

/** Milliseconds per run: the median of `runs` after `warmup` unmeasured runs. */
function time(run: () => void, runs: number, warmup = 3): number {
  for (let i = 0; i < warmup; i++) run();
  const samples: number[] = [];
  for (let i = 0; i < runs; i++) {
    const started = performance.now();
    run();
    samples.push(performance.now() - started);
  }
  return median(samples);
}

// The window sends the market worker a batch every 50 ms: 256 lines is what it gathers from a
// feed of about 5,000 lines/s, a sixtieth of the target rate.
const LINES_PER_BATCH = 256;
let sink = 0;
/** Milliseconds per run of each, their runs taken in turn so that a change of load weighs on all alike. */
function timeInTurn(runs: readonly (() => void)[], rounds: number, warmup = 3): number[] {
  for (let i = 0; i < warmup; i++) for (const run of runs) run();
  const samples = runs.map((): number[] => []);
  for (let i = 0; i < rounds; i++) {
    runs.forEach((run, k) => {
      const started = performance.now();
      run();
      (samples[k] as number[]).push(performance.now() - started);
    });
  }
  return samples.map(median);
}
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

const linesPerSecond = Math.round(lines.length / (replayMs / 1000));
const singlePerSecond = Math.round(lines.length / (singleMs / 1000));
const runnerUs = (runnerMs * 1000) / UPDATES;
const exitUs = (exitMs * 1000) / EXITS;
const row = (measure: string, target: string, value: string, ok: boolean | null) =>
  `${measure.padEnd(44)} ${target.padEnd(18)} ${value.padEnd(22)} ${ok === null ? '' : ok ? 'ok' : 'MISSED'}`;
console.log(`${lines.length} lines of ${file.split('/').pop()}, Node ${process.version}`);
console.log(row('measure', 'target', 'measured', null));
const ratio = (ms: number) => `${ms.toFixed(1)} / ${parseMs.toFixed(1)} ms = ${(ms / parseMs).toFixed(2)}`;
console.log(row(`replay, ${LINES_PER_BATCH} lines per batch`, '≥ 300,000 lines/s', `${linesPerSecond.toLocaleString('en')} lines/s`, linesPerSecond >= 300000));
console.log(row('  replay time / JSON.parse time', 'reported', ratio(replayMs), null));
console.log(row('replay, one line per batch', 'reported', `${singlePerSecond.toLocaleString('en')} lines/s`, null));
console.log(row('  replay time / JSON.parse time', 'reported', ratio(singleMs), null));
console.log(row('runner delta update', '≤ 20 µs', `${runnerUs.toFixed(2)} µs`, runnerUs <= 20));
console.log(row('calculateExitPnL, 350 prices × 50 bets', '≤ 0.5 ms', `${(exitUs / 1000).toFixed(3)} ms`, exitUs <= 500));
if (Number.isNaN(sink)) process.exit(1);
