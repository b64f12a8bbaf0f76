// The live market map of a test build's windows against the fake exchange: a recorded stream
// the fake replays ends, in the window that registered its market, in the state the replay
// tool computes from the same file, both through the main window's market worker (undock mode
// off) and merged inside a market-view window (undock mode on); a line cut across two batches
// is merged once; the order stream reaches the market context; runner names the stream lacks
// are healed from the catalogue with growing waits; the subscriptions follow the windows.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { isDeepStrictEqual } from 'node:util';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { captureWindow } from './screenshot.mjs';
import { startWatchedKelvarin } from './kelvarin-run.mjs';
import { acceptTerms } from './terms.mjs';
import { waitUntil as waitFor } from './waiting.mjs';
import { inPage } from './webdriver.mjs';

const APP_KEY = 'e2e-market-app-key';
const TOKEN = 'e2e-market-token-91fe';
const VENDOR_ID = 'fake-vendor-client-id';
const UI = fileURLToPath(new URL('../../ui', import.meta.url));
const hook = `window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.marketData`;
const sessionHook = `window.__KELVARIN_TEST__.session`;

// The recorded streams are kept beside the repository's main checkout.
function streamsDir() {
  if (process.env.KELVARIN_EXCHANGE_FIXTURES) return join(process.env.KELVARIN_EXCHANGE_FIXTURES, 'streams');
  const common = execFileSync('git', ['rev-parse', '--path-format=absolute', '--git-common-dir'], { cwd: UI, encoding: 'utf8' });
  return resolve(dirname(common.trim()), '..', 'shared', 'fixtures', 'exchange', 'streams');
}
const STREAMS = streamsDir();
const TENNIS = { marketId: '1.200806927', file: join(STREAMS, '1.200806927.jsonl') };
const RACING = { marketId: '1.181223995', file: join(STREAMS, '1.181223995.jsonl') };
const ORDERS = { marketId: '1.177596575', file: join(STREAMS, '1.177596575-orders.jsonl') };

// What the replay tool prints for a file after its last line.
function replayEnd(file) {
  const out = execFileSync('npm', ['--prefix', UI, 'run', '-s', 'replay', '--', file], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return JSON.parse(out).snapshots.end;
}

const waitUntil = (read, predicate, what, timeoutMs = 60000) => waitFor(read, predicate, what, timeoutMs);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const catalogueMarket = (marketId, names) => ({
  marketId, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', marketStartTime: '2030-01-01T12:00:00.000Z',
  event: { id: '31573045', name: 'Player A v Player B', countryCode: 'GB', timezone: 'GMT' },
  eventType: { id: '2', name: 'Tennis' },
  runners: Object.entries(names).map(([selectionId, runnerName]) => ({ selectionId: Number(selectionId), runnerName, status: 'ACTIVE' })),
});

// A fake that replays `replay` at each market subscription, and a logged-in test build.
async function startRun({ replay, markets = [], faults = [], undockMode }) {
  const fake = await startFakeExchange(
    {
      lifetimeMs: 400000,
      credentials: { appKey: APP_KEY, session: TOKEN },
      markets,
      faults,
      stream: { replay: { file: replay, intervalMs: 0 } },
    },
    { withCa: true, requestLog: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  const run = await startWatchedKelvarin();
  const { session } = run;
  const main = await session.command('GET', '/window');
  await session.waitFor(`return ${hook} !== undefined && window.__KELVARIN_TEST__.settings !== undefined;`);
  await acceptTerms(session);
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.undockMode', ${undockMode});`);
  const row = await session.execute(
    `return { ...${sessionHook}.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' }),
              streamPort: '${fake.ready.streamPort}' };`,
  );
  await session.execute(
    `${sessionHook}.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: '${VENDOR_ID}', appKey: '${APP_KEY}', exchange: arguments[0] });`,
    [row],
  );
  await session.waitFor(`return ${sessionHook}.core().isLoggedIn;`);
  return {
    fake, run, session, main, row,
    snapshot: () => session.execute(`return ${hook}.snapshot();`),
    async stop() {
      try {
        await run.stop();
      } finally {
        await fake.stop();
      }
    },
  };
}

// The replayed ladders of one market equal the replay tool's, runner by runner.
async function assertReplayed(current, marketId, expected) {
  // Key order may differ from the tool's, so the ladders are compared as values; on a timeout
  // the assertion below shows the difference.
  await waitUntil(
    () => current.snapshot(),
    (all) => isDeepStrictEqual(all?.[marketId]?.runners, expected[marketId].runners),
    `the replayed ladders of ${marketId}`,
    120000,
  ).catch(() => undefined);
  const last = await current.snapshot();
  assert.deepEqual(last[marketId].runners, expected[marketId].runners);
  assert.equal(last[marketId].status, expected[marketId].status);
}

const subscriptions = (fake) =>
  fake
    .streamLines()
    .map((entry) => JSON.parse(entry.line))
    .filter((line) => line.op === 'marketSubscription')
    .map((line) => [...(line.marketFilter?.marketIds ?? [])].sort());

for (const recording of [TENNIS, RACING]) {
  describe(`the replay of ${recording.marketId}`, () => {
    let expected;
    before(() => {
      expected = replayEnd(recording.file);
    });

    test('through the main window\'s market worker, undock mode off', async () => {
      const current = await startRun({ replay: recording.file, undockMode: false });
      try {
        await current.session.execute(`${hook}.openEmpty('${recording.marketId}');`);
        await assertReplayed(current, recording.marketId, expected);
      } finally {
        await current.stop();
      }
    });

    test('merged inside its market-view window, undock mode on', async () => {
      const current = await startRun({ replay: recording.file, undockMode: true });
      try {
        const label = `${recording.marketId.replace('.', '_')}:::marketView`;
        const created = await current.session.executeAsync(
          inPage(`return settle(bridge.invoke('plugin:window|create', {
            options: { label: '${label}', url: 'index.html', title: 'Market', width: 500, height: 600 } }));`),
        );
        assert.deepEqual(created, { ok: null });
        const view = await current.session.waitForOtherWindow(current.main);
        await current.session.command('POST', '/window', { handle: view });
        await current.session.waitFor(`return ${hook} !== undefined;`);
        await assertReplayed(current, recording.marketId, expected);
        const union = subscriptions(current.fake);
        assert.ok(union.some((ids) => ids.includes(recording.marketId)), JSON.stringify(union));
      } finally {
        await current.stop();
      }
    });
  });
}

describe('the main window with undock mode off', () => {
  let current;
  const names = { 228749: 'Player A', 2857977: 'Player B' };
  before(async () => {
    current = await startRun({
      replay: TENNIS.file,
      undockMode: false,
      markets: [catalogueMarket(TENNIS.marketId, names)],
      // This market's catalogue fails twice before it answers; the home's own listings are not aimed at.
      faults: [{ service: 'https', kind: 'http_status', status: 503, body: '', path: '/exchange/betting',
                 method: 'SportsAPING/v1.0/listMarketCatalogue', bodyContains: TENNIS.marketId, times: 2 }],
    });
  });
  after(async () => {
    await current?.stop();
  });

  test('registers its open markets and heals the names the stream lacks, waiting longer after each failure', async () => {
    await current.session.execute(`${hook}.openEmpty('${TENNIS.marketId}');`);
    await waitUntil(() => subscriptions(current.fake), (all) => all.some((ids) => ids.includes(TENNIS.marketId)), 'the subscription');
    const healed = await waitUntil(
      () => current.session.execute(`return ${hook}.runnerNames()['${TENNIS.marketId}'];`),
      (seen) => seen && seen['228749'] === 'Player A' && seen['2857977'] === 'Player B',
      'the healed names',
    );
    assert.deepEqual(healed, { 228749: 'Player A', 2857977: 'Player B' });
    // Only this market's reads: the home's events feed lists catalogues of its own. The fake writes
    // its request log every 100 ms, so the answered read may reach the log after the page has it.
    const catalogueReads = () =>
      current.fake.requests().filter((r) => r.body.includes('listMarketCatalogue') && r.body.includes(TENNIS.marketId));
    await waitUntil(catalogueReads, (reads) => reads.length >= 3, 'the answered catalogue read in the request log');
    const calls = catalogueReads();
    assert.equal(calls.length, 3, 'two failures, then the answer');
    const [first, second, third] = calls.map((r) => r.atMs);
    assert.ok(second - first >= 800, `at least 0.8 s after the first failure: ${second - first}`);
    assert.ok(third - second >= 2500, `at least 2.5 s after the second failure: ${third - second}`);
  });

  test('the live status widgets show this window\'s stream', async () => {
    await current.session.execute(`location.hash = '#/live-status';`);
    const levels = await current.session.waitFor(`
      const dots = [...document.querySelectorAll('[data-testid="ping-pill-dot"]')].map((dot) => dot.dataset.level);
      return dots.length === 6 && dots[0] !== 'pending' && dots;`, { timeoutMs: 30000 });
    assert.deepEqual(levels.slice(1), ['pending', 'ok', 'slow', 'bad', 'down']);
    const texts = await current.session.execute(`return [...document.querySelectorAll('[data-testid="ping-pill"]')].map((pill) => pill.textContent);`);
    assert.deepEqual(texts.slice(1), ['—', '250ms', '1.5s', '>9s', '—']);
    await captureWindow(current.session, 'live-status', { minColours: 16 });
    await current.session.execute(`location.hash = '#/';`);
  });

  test('a line cut across two stream batches is merged once, when its end arrives', async () => {
    // Held but not registered: a new subscription would replay the recording into the same client meanwhile.
    const marketId = '1.990000001';
    await current.session.execute(`${hook}.openEmpty('${marketId}', false);`);
    const line = JSON.stringify({ op: 'mcm', clk: 'x', pt: 1, mc: [{ id: marketId, img: true, marketDefinition: { status: 'OPEN', inPlay: false, runners: [{ id: 11, status: 'ACTIVE', sortPriority: 1 }] },
      rc: [{ id: 11, atb: [[2.5, 10]], trd: [[2.5, 4]], ltp: 2.5, tv: 4 }] }] });
    const cut = 37;
    // The page's own stream client, as the window's "stream-data" listener hands it each batch.
    const batch = (payload) => current.session.execute(`${hook}.addStreamUpdate({ payload: arguments[0] }); return true;`, [payload]);
    await batch(line.slice(0, cut));
    await sleep(100);
    const half = await current.snapshot();
    assert.deepEqual(half[marketId].runners, {}, 'half a line changes nothing');
    await batch(`${line.slice(cut)}\r\n`);
    const whole = await waitUntil(() => current.snapshot(), (all) => all[marketId] && all[marketId].runners['11'], 'the merged line');
    assert.deepEqual(whole[marketId].runners['11'], { ltp: 2.5, tv: 4, atb: [[2.5, 10]], atl: [], trd: [[2.5, 4]] });
  });

  test('the order stream gives the market context the user\'s orders and profit and loss', async () => {
    await current.session.execute(`${hook}.openEmpty('${ORDERS.marketId}', false);`);
    const lines = readFileSync(ORDERS.file, 'utf8').split('\n').filter((l) => l.trim() !== '');
    await current.session.execute(`${hook}.addStreamUpdate({ payload: arguments[0] });`, [lines.map((l) => `${l}\r\n`).join('')]);
    const context = await waitUntil(
      () => current.session.execute(`return ${hook}.marketContext();`),
      (value) => value && value.marketId === ORDERS.marketId && value.matchedBets.length + value.unMatchedBets.length > 0,
      'the orders in the market context',
    );
    const betIds = new Set(lines.flatMap((l) => (JSON.parse(l).oc ?? []).flatMap((oc) => (oc.orc ?? []).flatMap((orc) => (orc.uo ?? []).map((o) => o.id)))));
    for (const bet of [...context.matchedBets, ...context.unMatchedBets]) assert.ok(betIds.has(bet.betId ?? bet.id), JSON.stringify(bet));
    assert.ok(Object.keys(context.marketPnL).length > 0, JSON.stringify(context.marketPnL));
    assert.equal(typeof context.marketBalance.profit, 'number');
  });

  test('without a session it stops the stream; a new session registers on a fresh connection', async () => {
    const connections = () =>
      new Set(current.fake.streamLines().filter((e) => JSON.parse(e.line).op === 'authentication').map((e) => e.streamConnection));
    const before = connections().size;
    await current.session.execute(`${sessionHook}.resetCoreState();`);
    await current.session.waitFor(`return ${sessionHook}.core().isLoggedIn === false;`);
    await current.session.execute(
      `${sessionHook}.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: '${VENDOR_ID}', appKey: '${APP_KEY}', exchange: arguments[0] });`,
      [current.row],
    );
    await current.session.waitFor(`return ${sessionHook}.core().isLoggedIn;`);
    await current.session.execute(`${hook}.setActiveMarketIds(['${TENNIS.marketId}']);`);
    await waitUntil(connections, (seen) => seen.size === before + 1, 'a fresh stream connection');
  });
});
