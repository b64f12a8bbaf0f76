// On-demand timing of the ladder palette, asked for on every ladder paint.
import { resolveLadderPalette, type LadderSettings } from '../src/palette';

const looks = ['midnight', 'graphite', 'exchange', 'daylight', 'turf', 'bright-legacy'];
const settings: LadderSettings[] = looks.map((ladderColourMode, i) => ({
  global: { darkMode: i % 2 === 0 },
  marketGlobal: {
    ladderColourMode, modernLadderColors: i % 3 === 0, invertedColorsInLadder: false, dataCellColouring: false,
    ladderSkin: { [ladderColourMode]: { layCell: '#aa3344' } },
  },
}));

function time(label: string, rounds: number, run: (i: number) => void) {
  for (let i = 0; i < 1000; i += 1) run(i);
  const start = performance.now();
  for (let i = 0; i < rounds; i += 1) run(i);
  const micros = ((performance.now() - start) * 1000) / rounds;
  console.log(`${label}: ${micros.toFixed(2)} µs per call`);
}

time('resolveLadderPalette hit', 200_000, (i) => resolveLadderPalette(settings[i % settings.length]!));
// A fresh skin colour each call: every call misses and computes.
time('resolveLadderPalette miss', 20_000, (i) =>
  resolveLadderPalette({ ...settings[i % settings.length]!, marketGlobal: {
    ...settings[i % settings.length]!.marketGlobal, ladderSkin: { midnight: { bg: `#${(i % 0xffffff).toString(16).padStart(6, '0')}` } },
    ladderColourMode: 'midnight',
  } }));
