// Node only: where the recorded exchange streams lie, for tests and benchmarks run from any
// checkout of the repository (they are kept beside its main checkout, not in it).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

/** The folder of recorded streams: `KELVARIN_EXCHANGE_FIXTURES` (the exchange data folder) when set, else `shared/fixtures/exchange` beside the repository's main checkout. */
export function recordedStreamsDir(): string {
  const fixtures = process.env.KELVARIN_EXCHANGE_FIXTURES;
  if (fixtures) return join(fixtures, 'streams');
  const here = dirname(fileURLToPath(import.meta.url));
  // The common git folder is the main checkout's, also from a linked worktree.
  const common = execFileSync('git', ['rev-parse', '--path-format=absolute', '--git-common-dir'], { cwd: here, encoding: 'utf8' });
  return resolve(dirname(common.trim()), '..', 'shared', 'fixtures', 'exchange', 'streams');
}

export const hasRecordedStreams = (): boolean => existsSync(recordedStreamsDir());
