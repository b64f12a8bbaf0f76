import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { createWorkerEngines, replayStream } from '../src/market-data';

const USAGE = 'usage: npm run -s replay -- FILE [--checkpoints N,N,...]';

function parseArgs(args: readonly string[]): { file: string; checkpoints: number[] } {
  let file: string | undefined;
  let checkpoints: number[] = [];
  for (let i = 0; i < args.length; i++) {
    const arg = args[i] as string;
    const inline = arg.startsWith('--checkpoints=') ? arg.slice('--checkpoints='.length) : undefined;
    if (arg === '--checkpoints' || inline !== undefined) {
      const value = inline ?? args[++i];
      if (!value) throw new Error(USAGE);
      checkpoints = value.split(',').map((entry) => {
        const count = Number(entry);
        if (!Number.isInteger(count) || count < 1) throw new Error(`not a line count: ${entry}`);
        return count;
      });
    } else if (!file) {
      file = arg;
    } else {
      throw new Error(USAGE);
    }
  }
  if (!file) throw new Error(USAGE);
  return { file, checkpoints };
}

try {
  const { file, checkpoints } = parseArgs(process.argv.slice(2).filter((arg) => arg !== '--'));
  const lines = readFileSync(file, 'utf8').split('\n');
  const engines = createWorkerEngines();
  const started = performance.now();
  const { lines: count, snapshots } = replayStream(engines, lines, checkpoints);
  const seconds = (performance.now() - started) / 1000;
  process.stdout.write(
    `${JSON.stringify({ lines: count, seconds, linesPerSecond: Math.round(count / seconds), snapshots })}\n`,
  );
} catch (error) {
  process.stderr.write(`${error instanceof Error ? error.message : String(error)}\n`);
  process.exit(1);
}
