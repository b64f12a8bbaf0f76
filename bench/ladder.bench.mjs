// The price ladder in a test build's real webview, each figure beside a floor run in the same
// page and in turn with it: building the 350 rows of a runner (floor: copying the same 350
// levels into fresh objects), painting a whole tile at pixel ratio 1 (floor: the same cells as
// bare fills, strokes and texts on the same canvas), and the frame time of 12 ladders whose books
// change 50 times a second, as the main-thread time of each frame (floor: the same page with no ladder). The books
// change at every level each update, or by a few levels near the best prices as the exchange's deltas move a
// runner; the latter also without the minimaps, for what they add to a frame. Three rounds each. Usage:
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
  const runs = { rows: [], rowsFloor: [], tile: [], tileFloor: [], frames: [], framesFloor: [], deltas: [], deltasNoMinimap: [], framePaint: [], frameRows: [] };
  const frames = async (ladders, books = 'every level', minimap = true) => {
    await session.execute(`${api}.showLadders(${ladders}, arguments[0]);`, [{ books, minimap }]);
    await session.waitFor(`return document.querySelector('[data-testid="ladder-bench"]').dataset.ladders === arguments[0];`, { args: [`${ladders} ${books} ${minimap}`] });
    return session.executeAsync(`const done = arguments[arguments.length - 1]; ${api}.frames(5000).then(done);`);
  };
  for (let round = 0; round < ROUNDS; round++) {
    runs.rowsFloor.push(await session.execute(`return ${api}.rowsFloor(5000);`));
    runs.rows.push(await session.execute(`return ${api}.rows(5000);`));
    runs.tileFloor.push(await session.execute(`return ${api}.tileFloor(300);`));
    runs.tile.push(await session.execute(`return ${api}.tile(300);`));
    runs.framePaint.push(await session.execute(`return ${api}.framePaint(200);`));
    runs.frameRows.push(await session.execute(`return ${api}.frameRows(200);`));
    runs.framesFloor.push(await frames(0));
    runs.frames.push(await frames(12));
    runs.deltas.push(await frames(12, 'deltas'));
    runs.deltasNoMinimap.push(await frames(12, 'deltas', false));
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
  console.log(`one shown ladder's paint of its view from a new book: ${runs.framePaint.map(ms).join(', ')}, of which building its rows ${runs.frameRows.map(ms).join(', ')}`);
  const p95 = runs.frames.map((run) => run.p95);
  const floorP95 = runs.framesFloor.map((run) => run.p95);
  console.log(`12 ladders at 50 updates/s, frame time p95: ${p95.map(ms).join(', ')} (p50 ${runs.frames.map((run) => ms(run.p50)).join(', ')}); floor p95 ${floorP95.map(ms).join(', ')}; ratio of medians ${(middle(p95) / middle(floorP95)).toFixed(2)}; target < 12 ms`);
  const paints = (list) => `${list.map((run) => ms(run.paintMsPerFrame)).join(', ')} a frame (${list.map((run) => run.drawsPerFrame.toFixed(1)).join(', ')} draws a frame, ` +
    `${list.map((run) => run.rowsPerDraw.toFixed(1)).join(', ')} rows drawn a draw, ${list.map((run) => run.frames).join(', ')} frames)`;
  console.log(`  of which the ladders' own paints: ${paints(runs.frames)}`);
  for (const [name, list] of [['books moved by deltas', runs.deltas], ['books moved by deltas, no minimaps', runs.deltasNoMinimap]]) {
    const p = list.map((run) => run.p95);
    console.log(`12 ladders, ${name}, frame time p95: ${p.map(ms).join(', ')} (p50 ${list.map((run) => ms(run.p50)).join(', ')}); ratio of medians to the floor ${(middle(p) / middle(floorP95)).toFixed(2)}; target < 12 ms`);
    console.log(`  of which the ladders' own paints: ${paints(list)}`);
  }
} finally {
  await session.stop();
}
