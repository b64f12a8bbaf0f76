// On-demand timing of the trigger engine in Node: one market change of 200 runner changes
// evaluated against 200 armed stop losses (none reached, so every one is checked), with
// JSON.parse of the same change's line as the floor taken in turn with it.
// Usage: npm run -s bench:triggers
import { loadavg } from 'node:os';
import { performance } from 'node:perf_hooks';
import { createTicks } from '../src/market-data';
import { createPendingBetEngine } from '../src/orders/triggers/pendingBetEngine';

const RUNNERS = 200;
const MARKET = '1.500000001';
const load = () => loadavg().map((value) => value.toFixed(2)).join(' ');
const loadBefore = load();

const engine = createPendingBetEngine({
  ticks: createTicks(),
  now: () => 0,
  setTimer: () => null,
  clearTimer: () => undefined,
  newId: (() => {
    let n = 0;
    return () => `t${(n += 1)}`;
  })(),
});
const noOrder = async () => ({ status: 'success' as const, report: {} });
engine.setBetService({ placeBet: noOrder, cancelBet: noOrder });
for (let id = 1; id <= RUNNERS; id++) {
  engine.create({
    marketId: MARKET, selectionId: id, parentRef: `tr-${id}`, parentSide: 'BACK', parentPlacedPrice: 3.0, size: 10, side: 'LAY',
    type: 'stop_loss', tickDistance: 4, hedge: true, orderType: 'LIMIT', persistenceType: 'LAPSE', betDelay: 0,
    placement: { betId: String(1000 + id), sizeMatched: 10, avgPriceMatched: 3.0, orderStatus: 'EXECUTION_COMPLETE' },
  });
}
if (engine.store.all().some((record) => record.status !== 'WATCHING')) throw new Error('every stop must be watching');

// Three levels a side that change from one change to the next, below every stop's 3.2.
const changeOf = (round: number) => ({
  id: MARKET,
  rc: Array.from({ length: RUNNERS }, (_, index) => ({
    id: index + 1,
    ltp: 3.0,
    atb: [[3.0, 100 + round], [2.98, 50], [2.96, round % 2 === 0 ? 0 : 20]],
    atl: [[3.05, 80 + round], [3.1, 40], [3.15, round % 2 === 0 ? 10 : 0]],
  })),
});
const changes = Array.from({ length: 16 }, (_, round) => changeOf(round));
const texts = changes.map((change) => JSON.stringify({ op: 'mcm', clk: 'x', pt: 1, mc: [change] }));

function median(samples: number[]): number {
  const sorted = samples.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] as number;
}

let sink = 0;
let round = 0;
const runs: readonly (() => void)[] = [
  () => engine.processMarketUpdate(MARKET, [changes[round % changes.length] as never]),
  () => {
    sink += (JSON.parse(texts[round % texts.length] as string) as { pt: number }).pt;
  },
];
const WARMUP = 2000;
const ROUNDS = 20000;
const samples = runs.map((): number[] => []);
for (let i = 0; i < WARMUP + ROUNDS; i++, round++) {
  runs.forEach((run, k) => {
    const started = performance.now();
    run();
    if (i >= WARMUP) (samples[k] as number[]).push(performance.now() - started);
  });
}
if (engine.store.all().some((record) => record.status !== 'WATCHING')) throw new Error('a stop fired');
const [engineMs, parseMs] = samples.map(median) as [number, number];
const p99 = (list: number[]) => list.slice().sort((a, b) => a - b)[Math.floor(list.length * 0.99)] as number;
console.log(
  JSON.stringify(
    {
      runners: RUNNERS,
      armedStops: RUNNERS,
      lineBytes: texts[0]?.length,
      engineMsMedian: Number(engineMs.toFixed(4)),
      engineMsP99: Number(p99(samples[0] as number[]).toFixed(4)),
      parseMsMedian: Number(parseMs.toFixed(4)),
      ratioToParse: Number((engineMs / parseMs).toFixed(2)),
      load: `${loadBefore} → ${load()}`,
      sink: sink > 0,
    },
    null,
    2,
  ),
);
