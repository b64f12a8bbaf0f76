// What the web engine's rendering of changed canvases costs a frame, whatever a ladder draws: in a
// test build's page, twelve bare canvases of a ladder's size, and in each animation frame five rows
// of cells and texts drawn into some of them (none, one, two near or far apart, six side by side or
// spread, twelve; and one canvas out of the document). Per case the frame's main-thread time (its
// first callback to the first task after its rendering) as p50 and p95, and the drawing calls' own
// time. Usage:
//   DISPLAY=:N node bench/ladder-canvas.bench.mjs build-test/Kelvarin [ms per case] [rounds]
import { loadavg } from 'node:os';
import { startKelvarin } from '../tests/e2e/webdriver.mjs';
import { acceptTerms } from '../tests/e2e/terms.mjs';

const [exe = 'build-test/Kelvarin', ms = '3000', rounds = '2'] = process.argv.slice(2);
const load = () => loadavg().map((value) => value.toFixed(2)).join(' ');

// [name, canvas height, in the document, [canvas index, first row] drawn each frame]
const CASES = [
  ['nothing drawn', 1536, true, []],
  ['one canvas', 1536, true, [[0, 5]]],
  ['one canvas, 340 px tall', 340, true, [[0, 5]]],
  ['one canvas out of the document', 1536, false, [[0, 5]]],
  ['two side by side', 1536, true, [[0, 5], [1, 5]]],
  ['two far apart', 1536, true, [[0, 0], [11, 11]]],
  ['six side by side', 1536, true, [[0, 5], [1, 5], [2, 5], [3, 5], [4, 5], [5, 5]]],
  ['six spread', 1536, true, [[0, 0], [2, 11], [4, 0], [9, 11], [10, 0], [11, 11]]],
  ['twelve', 1536, true, Array.from({ length: 12 }, (_, i) => [i, (i * 3) % 12])],
];

const page = `
window.__QX_CANVAS_BENCH__ = {
  setup(height, attach) {
    document.getElementById('canvas-bench')?.remove();
    const root = document.createElement('div');
    root.id = 'canvas-bench';
    root.style.cssText = 'position:fixed;inset:0;display:flex;flex-wrap:wrap;gap:4px;background:#000;z-index:99999';
    this.ctxs = [];
    this.height = height;
    for (let i = 0; i < 12; i++) {
      const box = document.createElement('div');
      box.style.cssText = 'position:relative;width:120px;height:340px;overflow:hidden';
      const canvas = document.createElement('canvas');
      canvas.width = 120;
      canvas.height = height;
      canvas.style.cssText = 'position:absolute;left:0;top:0;transform:translateY(' + -(height - 340) / 2 + 'px)';
      if (attach) box.append(canvas);
      root.append(box);
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = '#222';
      ctx.fillRect(0, 0, 120, height);
      this.ctxs.push(ctx);
    }
    document.body.append(root);
  },
  strip(ctx, first) {
    const top = (this.height - 340) / 2 + first * 20;
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, top, 120, 100);
    ctx.clip();
    ctx.clearRect(0, top, 120, 100);
    ctx.fillStyle = '#111';
    ctx.fillRect(0, top, 120, 100);
    ctx.font = '12px system-ui, sans-serif';
    ctx.textAlign = 'center';
    for (let r = 0; r < 5; r++) {
      const y = top + r * 20;
      for (let c = 0; c < 6; c++) {
        ctx.fillStyle = c % 2 ? '#a33' : '#33a';
        ctx.fillRect(c * 20, y, 20, 20);
      }
      ctx.fillStyle = '#fff';
      for (let c = 1; c < 5; c++) ctx.fillText(String(Math.floor(r * 37 + c + performance.now()) % 999), c * 20 + 10, y + 14.5);
    }
    ctx.restore();
  },
  run(ms, plan) {
    return new Promise((done) => {
      const frames = [];
      const draws = [];
      const channel = new MessageChannel();
      let frameStart = 0;
      channel.port1.onmessage = () => frames.push(performance.now() - frameStart);
      const start = performance.now();
      const tick = (now) => {
        frameStart = performance.now();
        channel.port2.postMessage(0);
        for (const [index, first] of plan) {
          const before = performance.now();
          this.strip(this.ctxs[index], first);
          draws.push(performance.now() - before);
        }
        if (now - start < ms) requestAnimationFrame(tick);
        else setTimeout(() => {
          channel.port1.close();
          const sorted = frames.slice(1).sort((a, b) => a - b);
          const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
          done({ frames: sorted.length, p50: at(0.5), p95: at(0.95), drawMs: draws.length ? draws.reduce((a, b) => a + b, 0) / draws.length : 0 });
        }, 50);
      };
      requestAnimationFrame(tick);
    });
  },
};`;

const session = await startKelvarin(exe);
try {
  await session.waitFor(`return window.__KELVARIN_TEST__ !== undefined;`);
  await acceptTerms(session);
  await session.execute(page);
  const loadBefore = load();
  const results = new Map(CASES.map(([name]) => [name, []]));
  for (let round = 0; round < Number(rounds); round++) {
    for (const [name, height, attach, plan] of CASES) {
      await session.execute(`window.__QX_CANVAS_BENCH__.setup(${height}, ${attach});`);
      results.get(name).push(await session.executeAsync(
        `const done = arguments[arguments.length - 1]; window.__QX_CANVAS_BENCH__.run(${Number(ms)}, arguments[0]).then(done);`, [plan]));
    }
  }
  console.log(`bare canvases, 120 px wide, 5 rows drawn per canvas per frame, ${rounds} rounds, load ${loadBefore} -> ${load()}`);
  for (const [name, runs] of results) {
    console.log(`${name}: frame p50 ${runs.map((run) => run.p50.toFixed(0)).join(', ')} ms, p95 ${runs.map((run) => run.p95.toFixed(0)).join(', ')} ms; ` +
      `drawing ${runs.map((run) => run.drawMs.toFixed(2)).join(', ')} ms a canvas`);
  }
} finally {
  await session.stop();
}
