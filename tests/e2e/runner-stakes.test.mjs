// The stake each runner panel trades with, in a test build against the fake exchange: with the
// global stake switch off, two runners of one market keep the stakes picked on their own panels
// and a click in each ladder's back column places that runner's stake; with the switch on, both
// panels show and trade the market's stake, and a pick on one panel is the stake of both.
// Capture: the two panels with their own stakes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { ladderCellPoint } from './ladder-geometry.mjs';
import { startOnLadderStrip } from './ladder-strip.mjs';
import { captureWindow } from './screenshot.mjs';
import { waitUntil } from './waiting.mjs';

const APP_KEY = 'e2e-stakes-app-key';
const TOKEN = 'e2e-stakes-token-81c4';
const MARKET = '1.200806931';
const HOME = 47972;
const AWAY = 47973;

const market = {
  marketId: MARKET, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', inPlay: false,
  marketStartTime: '2030-01-01T12:00:00.000Z', betDelay: 0, betDelayModels: [],
  event: { id: '30000002', name: 'North v South', countryCode: 'GB', timezone: 'Europe/London' },
  eventType: { id: '1', name: 'Soccer' }, competition: { id: '10932509', name: 'Test League' },
  runners: [
    { selectionId: HOME, runnerName: 'North', handicap: 0, status: 'ACTIVE',
      availableToBack: [[2.0, 150]], availableToLay: [[2.02, 120]], tradedVolume: [[2.0, 500]], lastPriceTraded: 2.0 },
    { selectionId: AWAY, runnerName: 'South', handicap: 0, status: 'ACTIVE',
      availableToBack: [[3.1, 90]], availableToLay: [[3.15, 70]], tradedVolume: [[3.1, 200]], lastPriceTraded: 3.1 },
  ],
};
// Prices above each runner's best lay, so the backs rest unmatched.
const BACK_AT = { [HOME]: 2.1, [AWAY]: 3.5 };

let fake;
let session;
// The market's stake, that both panels open on.
let marketStake;

const placements = () =>
  fake.bettingCalls('placeOrders').flatMap((r) => JSON.parse(r.body).params.instructions ?? [])
    .map((i) => ({ selectionId: String(i.selectionId), side: i.side, size: Number(i.limitOrder.size), price: Number(i.limitOrder.price) }));

const pointer = (actions) =>
  session.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
async function clickAt(p) {
  await pointer([{ type: 'pointerMove', duration: 0, origin: 'viewport', x: p.x, y: p.y }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
}
const centreOf = (css) =>
  session.execute(
    `const r = document.querySelector(arguments[0]).getBoundingClientRect(); return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };`,
    [css],
  );

const presetButton = (selectionId, presetId) => `[data-testid="ladder-runner-${selectionId}"] [data-testid="ladder-runner-stake-${presetId}"]`;
/** The stake each panel shows as chosen: the value of its pressed preset. */
const shownStakes = () =>
  session.execute(
    `return arguments[0].map((id) => {
       const pressed = document.querySelector('[data-testid="ladder-runner-' + id + '"] [data-testid^="ladder-runner-stake-"][aria-pressed="true"]');
       return pressed ? Number(pressed.textContent) : null;
     });`,
    [[String(HOME), String(AWAY)]],
  );
async function pickStake(selectionId, presetId) {
  await clickAt(await centreOf(presetButton(selectionId, presetId)));
  return Number(await session.execute(`return document.querySelector(arguments[0]).textContent;`, [presetButton(selectionId, presetId)]));
}

/** Clicks each runner's back column and answers the two placements the fake received. */
async function backBoth() {
  const before = placements().length;
  for (const id of [HOME, AWAY]) {
    await clickAt(await ladderCellPoint(session, id, 'back', BACK_AT[id]));
    await waitUntil(placements, (all) => all.length >= before + (id === HOME ? 1 : 2), `the back on ${id}`);
  }
  return placements().slice(before);
}

before(async () => {
  fake = await startFakeExchange(
    { lifetimeMs: 300000, credentials: { appKey: APP_KEY, session: TOKEN }, markets: [market] },
    { withCa: true, requestLog: true },
  );
  session = await startOnLadderStrip(fake, { appKey: APP_KEY, token: TOKEN, marketId: MARKET, settings: { 'global.undockMode': false, 'marketGlobal.globalStake': false }, ladders: 2 });
  await session.waitFor(`return document.querySelector('[data-testid="ladder-runner-${AWAY}"] [data-testid="ladder-runner-header"]').textContent.includes('South');`);
});

after(async () => {
  await session?.stop();
  await fake?.stop();
});

test('with the global stake off each runner trades the stake picked on its own panel', async () => {
  marketStake = (await shownStakes())[0];
  assert.ok(marketStake > 0);
  assert.deepEqual(await shownStakes(), [marketStake, marketStake], 'both panels open on the market\'s stake');
  const home = await pickStake(HOME, 2);
  const away = await pickStake(AWAY, 4);
  assert.notEqual(home, away);
  await waitUntil(shownStakes, (shown) => shown[0] === home && shown[1] === away, 'each panel showing its own pick');
  const placed = await backBoth();
  assert.deepEqual(
    placed.map(({ selectionId, side, size, price }) => ({ selectionId, side, size, price })),
    [{ selectionId: String(HOME), side: 'BACK', size: home, price: BACK_AT[HOME] }, { selectionId: String(AWAY), side: 'BACK', size: away, price: BACK_AT[AWAY] }],
  );
  await pointer([{ type: 'pointerMove', duration: 0, origin: 'viewport', x: 5, y: 5 }]);
  await captureWindow(session, 'runner-panels-own-stakes', { minColours: 12 });
});

test('with the global stake on both runners show and trade the market\'s stake, and a pick on one is both\'s', async () => {
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('marketGlobal.globalStake', true);`);
  await waitUntil(shownStakes, (shown) => shown[0] === marketStake && shown[1] === marketStake, 'both panels on the market\'s stake');
  const first = await backBoth();
  assert.deepEqual(first.map((p) => [p.selectionId, p.size]), [[String(HOME), marketStake], [String(AWAY), marketStake]]);
  const picked = await pickStake(AWAY, 3);
  assert.notEqual(picked, marketStake);
  await waitUntil(shownStakes, (shown) => shown[0] === picked && shown[1] === picked, 'the pick on one panel shown on both');
  const second = await backBoth();
  assert.deepEqual(second.map((p) => [p.selectionId, p.size]), [[String(HOME), picked], [String(AWAY), picked]]);
});
