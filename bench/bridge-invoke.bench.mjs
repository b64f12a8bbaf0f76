// Round trip of one page-bridge invoke (page -> native -> page) in a test build's main window
// under WebDriver, beside its floor: a bare WebKitGTK window whose page round-trips a short
// JSON string through a script message handler with reply (kelvarin_bench_bridge_floor). The
// two are run in turn, three times each. Each does 200 warm-up calls and then 10,000 timed ones in
// batches of 25 timed in the page, whose clock ticks in whole milliseconds. The per-call tail
// comes from native timestamps: the test build notes each bridge message's arrival
// (KELVARIN_BRIDGE_ARRIVALS) and the floor its own, and as every call waits for the one before,
// the gap between two arrivals is one call's round trip. Usage:
//   DISPLAY=:N node bench/bridge-invoke.bench.mjs build-test/Kelvarin [build-test/bench/kelvarin_bench_bridge_floor]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { startKelvarin } from '../tests/e2e/webdriver.mjs';

const exe = process.argv[2] ?? 'build-test/Kelvarin';
const floorExe = process.argv[3] ?? join(dirname(exe), 'bench', 'kelvarin_bench_bridge_floor');
const WARM_UP = 200;
const TIMED = 400 * 25;
const load = () => loadavg().map((value) => value.toFixed(2)).join(' ');

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
function tail(gaps) {
  const sorted = gaps.slice().sort((a, b) => a - b);
  return { n: sorted.length, p50: quantile(sorted, 0.5), p99: quantile(sorted, 0.99), p999: quantile(sorted, 0.999), max: sorted[sorted.length - 1] };
}

// The round trips of the timed calls: gaps between consecutive version calls with no other
// bridge message between them (the page's own traffic is left out).
function roundTrips(arrivalsFile) {
  const arrivals = readFileSync(arrivalsFile, 'utf8').trim().split('\n').map((line) => {
    const [us, kind] = line.split(' ');
    return { us: Number(us), version: kind === 'v' };
  });
  const versionAt = arrivals.flatMap((arrival, index) => (arrival.version ? [index] : []));
  const timed = versionAt.slice(-TIMED);
  const gaps = [];
  for (let k = 0; k + 1 < timed.length; k++) {
    if (timed[k + 1] === timed[k] + 1) gaps.push((arrivals[timed[k + 1]].us - arrivals[timed[k]].us) / 1000);
  }
  return gaps;
}

async function kelvarin() {
  const scratch = mkdtempSync(join(tmpdir(), 'kelvarin-bridge-'));
  const arrivalsFile = join(scratch, 'arrivals');
  process.env.KELVARIN_BRIDGE_ARRIVALS = arrivalsFile;
  const session = await startKelvarin(exe);
  try {
    await session.waitFor(`return window.__KELVARIN__ !== undefined;`);
    const batch = await session.executeAsync(`
      const done = arguments[arguments.length - 1];
      (async () => {
        const bridge = window.__KELVARIN__;
        for (let i = 0; i < ${WARM_UP}; i++) await bridge.invoke('plugin:app|version');
        const samples = [];
        for (let batch = 0; batch < ${TIMED / 25}; batch++) {
          const start = performance.now();
          for (let i = 0; i < 25; i++) await bridge.invoke('plugin:app|version');
          samples.push((performance.now() - start) / 25);
        }
        samples.sort((a, b) => a - b);
        const at = (q) => samples[Math.min(samples.length - 1, Math.floor(q * samples.length))];
        done({ p50: at(0.5), p99: at(0.99), max: samples[samples.length - 1] });
      })().catch((error) => done({ error: String(error) }));
    `);
    if (batch.error) throw new Error(batch.error);
    return { batch, perCall: tail(roundTrips(arrivalsFile)) };
  } finally {
    await session.stop();
    delete process.env.KELVARIN_BRIDGE_ARRIVALS;
    rmSync(scratch, { recursive: true, force: true });
  }
}

function floor() {
  return JSON.parse(execFileSync(floorExe, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim());
}

const loadBefore = load();
const runs = { kelvarin: [], floor: [] };
const ROUNDS = 3;
for (let round = 0; round < ROUNDS; round++) {
  runs.floor.push(floor());
  runs.kelvarin.push(await kelvarin());
}
const ms = (value) => `${value.toFixed(3)} ms`;
console.log(`bridge invoke round trip, ${TIMED} timed calls a run, ${ROUNDS} runs each in turn, load ${loadBefore} -> ${load()}`);
for (const [name, list] of Object.entries(runs)) {
  list.forEach(({ batch, perCall }, i) => {
    console.log(
      `${name.padEnd(9)} run ${i + 1}: per call (native gaps, n=${perCall.n}) p50 ${ms(perCall.p50)} p99 ${ms(perCall.p99)} p99.9 ${ms(perCall.p999)} max ${ms(perCall.max)}; 25-call batches p50 ${ms(batch.p50)} p99 ${ms(batch.p99)}`,
    );
  });
}
// The median run of each, so that one run caught by a burst of load does not decide.
const middle = (list, pick) => list.map(pick).sort((a, b) => a - b)[Math.floor(list.length / 2)];
for (const [label, pick, target] of [
  ['per-call p50', (run) => run.perCall.p50, ' (target <= 1.15)'],
  ['per-call p99', (run) => run.perCall.p99, ''],
  ['25-call batch p50', (run) => run.batch.p50, ''],
]) {
  console.log(`Kelvarin / floor, ${label} (median run): ${(middle(runs.kelvarin, pick) / middle(runs.floor, pick)).toFixed(2)}${target}`);
}
