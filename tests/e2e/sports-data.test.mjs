// The market browser's data in the real executable of a test build against the fake exchange:
// "main" loads the navigation menu and the navigation worker marks the in-play event; a search
// finds an event by a team's name; the JSON fetch and market catalogue commands answer a page;
// "main" polls the live scores and a market view window gets its event's entry from the
// broadcast, without polling itself; the live-data mapping reaches that window from "main" and
// team logos come in one batch.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

const FIXTURES = process.env.KELVARIN_EXCHANGE_FIXTURES ?? '/work/shared/fixtures/exchange';
const APP_KEY = 'e2e-browser-app-key';
const TOKEN = 'e2e-browser-token-71c3';
const TENNIS_EVENT = '28237283';
const FOOTBALL_EVENT = '30000001';
const MARKET_VIEW = '1_200806928:::marketView';
const fixture = (name) => JSON.parse(readFileSync(join(FIXTURES, 'rpc', name), 'utf8'));
const LIVE_FEED = [{ id: FOOTBALL_EVENT, srId: 'sr:match:4711' }, { betfairEventId: TENNIS_EVENT, sr2Id: '99' }];

const runner = (selectionId, runnerName) => ({
  selectionId, runnerName, availableToBack: [[2.0, 150]], availableToLay: [[2.02, 120]],
});

let fake;
let session;
let site;
let mainHandle;
const browserHook = 'window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.browser';
const sessionHook = 'window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.session';

const invoke = (command, args) =>
  session.executeAsync(inPage(`return settle(bridge.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)}));`));
// The fake writes its request log within about 100 ms: wait for what the test looks for.
async function loggedRequests(predicate, count) {
  const deadline = Date.now() + 5000;
  for (;;) {
    const found = fake.requests().filter(predicate);
    if (found.length >= count || Date.now() > deadline) return found;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
const rpcMethods = () =>
  fake.requests().flatMap((r) => {
    if (r.method !== 'POST' || !r.body.startsWith('[')) return [];
    return JSON.parse(r.body).map((call) => call.method);
  });

before(async () => {
  fake = await startFakeExchange(
    {
      lifetimeMs: 170000,
      credentials: { appKey: APP_KEY, session: TOKEN },
      markets: [
        {
          marketId: '1.200806927', event: { id: FOOTBALL_EVENT, name: 'Arsenal v Chelsea' },
          eventType: { id: '1', name: 'Soccer' }, competition: { id: '10932509', name: 'English Premier League' },
          runners: [runner(47972, 'Arsenal'), runner(47973, 'Chelsea')],
        },
        {
          marketId: '1.200806928', inPlay: true, event: { id: TENNIS_EVENT, name: 'First Player v Second Player' },
          eventType: { id: '2', name: 'Tennis' }, competition: { id: '2005', name: 'ATP Rome' },
          runners: [runner(4729711, 'First Player'), runner(8792467, 'Second Player')],
        },
      ],
      sportsData: {
        tennisScores: fixture('score.json'), incidents: fixture('incidents.json'), liveFeed: LIVE_FEED,
        logos: [{ betfairEventId: FOOTBALL_EVENT, bfEventName: 'Arsenal v Chelsea', homeLogoUrl: 'https://logos.example/arsenal.png',
                  awayLogoUrl: 'https://logos.example/chelsea.png', competitionLogoUrl: null }],
      },
    },
    { withCa: true, requestLog: true },
  );
  site = `https://127.0.0.1:${fake.ready.httpsPort}`;
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  session = await startKelvarin(process.env.KELVARIN_EXE);
  mainHandle = await session.command('GET', '/window');
  await session.waitFor(`return ${sessionHook} !== undefined && ${browserHook} !== undefined;`);
  const row = await session.execute(`return ${sessionHook}.loopbackJurisdiction('${site}', { appKey: '${APP_KEY}' });`);
  await session.execute(
    `${sessionHook}.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: 'v', appKey: '${APP_KEY}', exchange: arguments[0] });`,
    [row],
  );
});

after(async () => {
  await session?.stop();
  await fake?.stop();
});

test('main loads the navigation menu and the worker marks the in-play event', async () => {
  const flags = await session.waitFor(`
    const events = [];
    const walk = (nodes) => nodes.forEach((n) => { if (n.type === 'EVENT') events.push([String(n.id), n.inPlay === true]); walk(n.children || []); });
    walk(${browserHook}.navigation());
    return events.some(([, live]) => live) && events;`);
  assert.deepEqual(flags.sort(), [[TENNIS_EVENT, true], [FOOTBALL_EVENT, false]].sort());
  const menu = await loggedRequests((r) => r.method === 'GET' && r.target.endsWith('/navigation/menu.json'), 1);
  assert.deepEqual(menu.map((r) => r.target), ['/exchange/betting/rest/v1/en/navigation/menu.json']);
});

test('a search finds the event by a team name', async () => {
  const found = await session.execute(`return ${browserHook}.search('chelsea').map((n) => [String(n.id), n.name]);`);
  assert.deepEqual(found, [[FOOTBALL_EVENT, 'Arsenal v Chelsea']]);
  assert.deepEqual(await session.execute(`return ${browserHook}.search('nobody here');`), []);
});

test('the JSON fetch and market catalogue commands answer the page', async () => {
  const feed = await invoke('http_get_json', { url: `${site}/feed/live` });
  assert.deepEqual(feed, { ok: LIVE_FEED });
  const refused = await invoke('http_get_json', { url: 'https://example.com/live' });
  assert.match(refused.err ?? '', /BLOCKED\|disallowed fetch host/);

  const catalogue = await invoke('fetch_market_catalogue', {
    bettingUrl: `${site}/exchange/betting/json-rpc/v1`, appKey: APP_KEY, ssoid: TOKEN, marketId: '1.200806927',
  });
  assert.equal(catalogue.ok?.result?.[0]?.marketId, '1.200806927', JSON.stringify(catalogue));
  assert.equal(catalogue.ok.result[0].event.name, 'Arsenal v Chelsea');
  const posted = await loggedRequests((r) => r.body.includes('listMarketCatalogue') && r.body.includes('"maxResults":"1"'), 1);
  assert.equal(posted.length, 1);
  assert.ok(posted[0].body.includes('"locale":"en"'), posted[0].body);
});

test('main polls the scores and a market view window takes its entry from the broadcast', async () => {
  assert.equal(rpcMethods().filter((m) => m.startsWith('ScoresAPING')).length, 0, 'nothing asks before a window shows the event');
  const created = await session.executeAsync(
    inPage(`return settle(bridge.invoke('plugin:window|create', {
      options: { label: '${MARKET_VIEW}', url: 'index.html', title: 'Tennis', width: 500, height: 600 } }));`),
  );
  assert.deepEqual(created, { ok: null });
  const viewHandle = await session.waitForOtherWindow(mainHandle);
  await session.command('POST', '/window', { handle: viewHandle });
  await session.waitFor(`return ${browserHook} !== undefined && ${sessionHook}.core().isLoggedIn;`);
  await session.execute(`${browserHook}.setLiveScoreInputs({ ownTarget: { eventId: '${TENNIS_EVENT}', eventTypeId: '2' } });`);

  const entry = await session.waitFor(`return ${browserHook}.livescores()['${TENNIS_EVENT}'];`);
  assert.equal(entry.betfair.eventId, TENNIS_EVENT);
  assert.equal(entry.betfair.values.player1PointsWon, '30');
  assert.equal(entry.betfair.server, '2', 'the serve from the incidents');

  await session.command('POST', '/window', { handle: mainHandle });
  const held = await session.execute(`return Object.keys(${browserHook}.livescores());`);
  assert.deepEqual(held, [TENNIS_EVENT]);

  // One poller: single-score rounds come one per 2.5 s. Were the market view window polling
  // too, six more rounds would take half the time.
  const rounds = () => rpcMethods().filter((m) => m === 'ScoresAPING/v1.0/listScores').length;
  const first = rounds();
  const startedAt = Date.now();
  for (;;) {
    if (rounds() >= first + 6) break;
    assert.ok(Date.now() - startedAt < 30000, 'the polls go on');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.ok(Date.now() - startedAt >= 9000, `six rounds took ${Date.now() - startedAt} ms`);
  const asked = fake.requests().filter((r) => r.body.includes('ScoresAPING/v1.0/listScores'));
  assert.ok(asked.every((r) => JSON.parse(r.body)[0].params.updateKeys.every((k) => k.eventId === TENNIS_EVENT)));
});

test('the market view window gets the live-data mapping from main, and logos come in one batch', async () => {
  const handles = await session.command('GET', '/window/handles');
  const viewHandle = handles.find((handle) => handle !== mainHandle);
  await session.command('POST', '/window', { handle: viewHandle });
  const mapping = await session.waitFor(`const m = ${browserHook}.radar(); return Object.keys(m).length > 0 && m;`);
  assert.deepEqual(mapping, {
    [FOOTBALL_EVENT]: { matchId: 'sr:match:4711', uniqueTournamentId: '1032', sportId: '1', williamHillId: null },
    [TENNIS_EVENT]: { matchId: null, uniqueTournamentId: '1032', sportId: '1', williamHillId: '99' },
  });

  const logos = await session.executeAsync(
    inPage(`return settle(${browserHook}.logos(['${FOOTBALL_EVENT}', '${TENNIS_EVENT}', '${FOOTBALL_EVENT}']));`),
  );
  assert.equal(logos.ok?.[0]?.homeLogoUrl, 'https://logos.example/arsenal.png', JSON.stringify(logos));
  assert.equal(logos.ok[1], null);
  const batches = await loggedRequests((r) => r.target.includes('/mapping/enriched-batch'), 1);
  assert.deepEqual(batches.map((r) => decodeURIComponent(r.target.split('eventIds=')[1])), [`${FOOTBALL_EVENT},${TENNIS_EVENT}`]);
  await session.command('POST', '/window', { handle: mainHandle });
});
