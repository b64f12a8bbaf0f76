// A window's engines (keyed views on each record) replaying a recorded stream one line a batch,
// in turn with JSON.parse of the same lines, in a process of their own: engines of both kinds in
// one process share their code's type feedback, which the market worker's and a page's never do.
// Started by bench-engine; prints {"mergeMs", "parseMs"} as medians of 15 runs.
// Usage: node tools/bundled.mjs bench-window-merge FILE
import { readFileSync } from 'node:fs';
import { createMarketEngines, replayStream } from '../src/market-data';
import { timeInTurn } from './lib/inTurn';

const file = process.argv[2];
if (!file) {
  console.error('usage: node tools/bundled.mjs bench-window-merge FILE');
  process.exit(2);
}
const lines = readFileSync(file, 'utf8').split('\n').filter((line) => line.trim());
const engines = createMarketEngines();
let sink = 0;
const [mergeMs, parseMs] = timeInTurn(
  [
    () => {
      sink += replayStream(engines, lines).lines;
    },
    () => {
      for (const line of lines) sink += (JSON.parse(line) as { pt: number }).pt;
    },
  ],
  15,
) as [number, number];
if (Number.isNaN(sink)) process.exit(1);
console.log(JSON.stringify({ mergeMs, parseMs }));
