// @vitest-environment node
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { createMarketEngines, createWorkerEngines } from './engines';
import { replayStream } from './replay';
import { hasRecordedStreams, recordedStreamsDir } from './testdata/recordedStreams';

// The snapshots of a replay of each recorded stream, every 500 lines and at the end, as a
// digest of their JSON, taken once from the merge as it stood: a faster merge must give the same.
const EXPECTED: readonly (readonly [string, number, string])[] = [
  ['1.177596575-orders.jsonl', 4, '99b46c61d1086d0056641f1900491d36cdae86b3076ebe7e68a932fbd5214bb3'],
  ['1.181223995.jsonl', 21922, 'a1db2df3b6c404cad3698074e7f1e1f8cba5c59fd039f0ab7218a06dbc405139'],
  ['1.197931750.jsonl', 166, '3b6c113f521dffec6225b53ae01f516ca571d9df381bfdc396f618bfd405e6c9'],
  ['1.200806927.jsonl', 18529, '8aa80c93e72deaf13ed1d600d980799625d97c7e8ca30bd40cb7d69dcc2058a6'],
];

const FLAVOURS = [
  ['the market worker’s engines', createWorkerEngines],
  ['a window’s engines', createMarketEngines],
] as const;

describe.skipIf(!hasRecordedStreams())('replaying every recorded stream', () => {
  it.each(
    FLAVOURS.flatMap(([flavour, create]) =>
      EXPECTED.flatMap(([file, count, digest]) => [1, 256].map((batch) => [file, batch, flavour, create, count, digest] as const)),
    ),
  )('%s with %i lines per batch through %s gives the snapshots it always gave', (file, batch, _flavour, create, count, digest) => {
    const lines = readFileSync(join(recordedStreamsDir(), file), 'utf8').split('\n');
    const checkpoints = Array.from({ length: Math.floor(lines.length / 500) }, (_, i) => (i + 1) * 500);
    const replayed = replayStream(create(), lines, checkpoints, undefined, batch);
    expect(replayed.lines).toBe(count);
    expect(createHash('sha256').update(JSON.stringify(replayed.snapshots)).digest('hex')).toBe(digest);
  });
});
