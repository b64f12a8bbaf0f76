// The real executable of a test build against the fake exchange's Stream API on loopback: the
// main window registers for a market with a session token, and the recorded stream the fake
// replays reaches the page as "stream-data" batches of whole lines, in order.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { collectStreamBatches, inPage, startKelvarin } from './webdriver.mjs';

const MARKET = '1.197931750';
const APP_KEY = 'e2e-app-key';
const TOKEN = 'e2e-stream-token-7c2d';
const RECORDING = fileURLToPath(new URL(`../fake_exchange/data/${MARKET}.jsonl`, import.meta.url));
const recorded = readFileSync(RECORDING, 'utf8').split('\n').filter((line) => line.length > 0);

let session;
let fake;

before(async () => {
  // Replays the recording once the market is subscribed.
  fake = await startFakeExchange(
    { lifetimeMs: 150000, credentials: { appKey: APP_KEY, session: TOKEN }, stream: { replay: { file: RECORDING } } },
    { withCa: true },
  );
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN__ !== undefined;`);
  await collectStreamBatches(session);
});

after(async () => {
  try {
    await session?.stop();
  } finally {
    await fake?.stop();
  }
});

test('the recorded stream of the registered market reaches main as whole lines, in order', async () => {
  const registered = await session.executeAsync(
    inPage(`return settle(bridge.invoke('register_window_markets', {
      windowLabel: 'main', marketIds: ['${MARKET}'], appKey: '${APP_KEY}', ssoid: '${TOKEN}',
      streamUrl: '127.0.0.1', streamPort: '${fake.ready.streamPort}',
    }));`),
  );
  assert.ok('ok' in registered, JSON.stringify(registered));

  const last = JSON.stringify(recorded.at(-1));
  await session.waitFor(`return window.__batches.some((batch) => batch.includes(${last}));`, { timeoutMs: 60000 });
  const batches = await session.execute(`return window.__batches;`);

  assert.ok(batches.length > 1, 'the recording is larger than one batch');
  for (const batch of batches) {
    assert.equal(typeof batch, 'string');
    assert.ok(batch.endsWith('\r\n'), 'a batch ends at a line end');
  }
  const lines = batches.join('').split('\r\n').slice(0, -1);
  const wanted = new Set(recorded);
  assert.deepEqual(
    lines.filter((line) => wanted.has(line)),
    recorded,
  );
  for (const line of lines) {
    const parsed = JSON.parse(line);
    for (const change of parsed.mc ?? []) assert.equal(change.id, MARKET);
  }
});
