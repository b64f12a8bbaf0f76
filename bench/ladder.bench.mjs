// The price ladder in a test build's real webview, each figure beside a floor run in the same
// page and in turn with it: building the 350 rows of a runner (floor: copying the same 350
// levels into fresh objects), painting a whole tile at pixel ratio 1 (floor: the same cells as
// bare fills, strokes and texts on the same canvas), and the frame time of 12 ladders whose books
// change 50 times a second, as the main-thread time of each frame (floor: the same page with no ladder). Three rounds
// each. Usage:
//   DISPLAY=:N node bench/ladder.bench.mjs build-test/Kelvarin
import { loadavg } from 'node:os';
import { startKelvarin } from '../tests/e2e/webdriver.mjs';
import { acceptTerms } from '../tests/e2e/terms.mjs';

const exe = process.argv[2] ?? 'build-test/Kelvarin';
const ROUNDS = 3;
const load = () => loadavg().map((value) => value.toFixed(2)).join(' ');
const api = 'window.__QX_LADDER_BENCH__';
const middle = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];

const session = await startKelvarin(exe);
try {
  await session.waitFor(`return window.__KELVARIN_TEST__ !== undefined;`);
  await acceptTerms(session);
  await session.execute(`location.hash = '#/ladder-bench';`);
  await session.waitFor(`return ${api} !== undefined;`, { timeoutMs: 30000 });
  const loadBefore = load();
  const runs = { rows: [], rowsFloor: [], tile: [], tileFloor: [], frames: [], framesFloor: [] };
  const frames = async (ladders) => {
    await session.execute(`${api}.showLadders(${ladders});`);
    await session.waitFor(`return document.querySelector('[data-testid="ladder-bench"]').dataset.ladders === '${ladders}';`);
    return session.executeAsync(`const done = arguments[arguments.length - 1]; ${api}.frames(5000).then(done);`);
  };
  for (let round = 0; round < ROUNDS; round++) {
    runs.rowsFloor.push(await session.execute(`return ${api}.rowsFloor(5000);`));
    runs.rows.push(await session.execute(`return ${api}.rows(5000);`));
    runs.tileFloor.push(await session.execute(`return ${api}.tileFloor(300);`));
    runs.tile.push(await session.execute(`return ${api}.tile(300);`));
    runs.framesFloor.push(await frames(0));
    runs.frames.push(await frames(12));
  }
  await session.execute(`${api}.showLadders(0);`);
  const ms = (value) => `${value.toFixed(3)} ms`;
  console.log(`ladder benchmarks, ${ROUNDS} rounds in turn with their floors, load ${loadBefore} -> ${load()}`);
  for (const [name, figure, floor, target] of [
    ['buildLadderRows, one runner', 'rows', 'rowsFloor', 0.25],
    ['full tile paint at ratio 1 (288 x 1728 px)', 'tile', 'tileFloor', 1.5],
  ]) {
    console.log(`${name}: ${runs[figure].map(ms).join(', ')}; floor ${runs[floor].map(ms).join(', ')}; ratio of medians ${(middle(runs[figure]) / middle(runs[floor])).toFixed(2)}; target <= ${target} ms`);
  }
  const p95 = runs.frames.map((run) => run.p95);
  const floorP95 = runs.framesFloor.map((run) => run.p95);
  console.log(`12 ladders at 50 updates/s, frame time p95: ${p95.map(ms).join(', ')} (p50 ${runs.frames.map((run) => ms(run.p50)).join(', ')}); floor p95 ${floorP95.map(ms).join(', ')}; ratio of medians ${(middle(p95) / middle(floorP95)).toFixed(2)}; target < 12 ms`);
  console.log(`  of which the ladders' own paints: ${runs.frames.map((run) => ms(run.paintMsPerFrame)).join(', ')} a frame (${runs.frames.map((run) => run.drawsPerFrame.toFixed(1)).join(', ')} draws a frame, ${runs.frames.map((run) => run.frames).join(', ')} frames)`);
} finally {
  await session.stop();
}
