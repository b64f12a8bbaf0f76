import { performance } from 'node:perf_hooks';

export function median(samples: readonly number[]): number {
  const sorted = samples.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] as number;
}

/** Milliseconds per run of each, their runs taken in turn so that a change of load weighs on all alike. */
export function timeInTurn(runs: readonly (() => void)[], rounds: number, warmup = 3): number[] {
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
