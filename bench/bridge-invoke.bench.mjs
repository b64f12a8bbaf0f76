// Round trip of one page-bridge invoke (page -> native -> page), measured in the page of a
// test build's main window under WebDriver. The page's clock ticks in whole milliseconds, so
// calls are timed in batches of 25 and each batch gives one per-call sample. Usage:
//   DISPLAY=:N node bench/bridge-invoke.bench.mjs build-test/Kelvarin
import { startKelvarin } from '../tests/e2e/webdriver.mjs';

const exe = process.argv[2] ?? 'build-test/Kelvarin';
const session = await startKelvarin(exe);
try {
  await session.waitFor(`return window.__KELVARIN__ !== undefined;`);
  const result = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    (async () => {
      const bridge = window.__KELVARIN__;
      for (let i = 0; i < 200; i++) await bridge.invoke('plugin:app|version');
      const samples = [];
      for (let batch = 0; batch < 400; batch++) {
        const start = performance.now();
        for (let i = 0; i < 25; i++) await bridge.invoke('plugin:app|version');
        samples.push((performance.now() - start) / 25);
      }
      samples.sort((a, b) => a - b);
      const at = (q) => samples[Math.min(samples.length - 1, Math.floor(q * samples.length))];
      done({ n: samples.length * 25, p50: at(0.5), p99: at(0.99), max: samples[samples.length - 1] });
    })().catch((error) => done({ error: String(error) }));
  `);
  if (result.error) throw new Error(result.error);
  const ms = (v) => `${v.toFixed(3)} ms`;
  console.log(`bridge invoke round trip over ${result.n} calls (per-call time of 25-call batches): p50 ${ms(result.p50)}, p99 ${ms(result.p99)}, max ${ms(result.max)} (target p50 <= 0.3 ms)`);
} finally {
  await session.stop();
}
