// The market views against the fake exchange: a market view window per market in undock mode,
// with its info bar, market helper and grid, collapsing to its title bar and back at the height
// it had, asking before it closes with an unmatched bet placed on its ladder, and the info bar
// going stale when the fake stalls its stream; with undock mode off the market page in "main"
// with its settings panel, kept while its market is current, and a single-runner ladder window
// that trades like the strip and cancels its runner's bets by key. Every ladder opens centred on
// the market's prices. Both looks.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { LADDER_PRICES, ladderCellPoint, waitLadderCentredOn } from './ladder-geometry.mjs';
import { captureWindow } from './screenshot.mjs';
import { startWatchedKelvarin } from './kelvarin-run.mjs';
import { acceptTerms } from './terms.mjs';
import { inPage } from './webdriver.mjs';

const APP_KEY = 'e2e-views-app-key';
const TOKEN = 'e2e-views-token-5c1d';
const VENDOR_ID = 'fake-vendor-client-id';
const sessionHook = `window.__KELVARIN_TEST__.session`;
const settingsHook = `window.__KELVARIN_TEST__.settings`;
// The stream stalls this long after the market's subscription, once the trading cases are done.
const STALL_AFTER_MS = 60000;

const MARKET_ID = '1.200806927';
const LABEL = '1_200806927:::marketView';
const PLAYER_A = 228749;
const PLAYER_B = 2857977;
const SINGLE = `1_200806927::::${PLAYER_A}`;
// Late on the local calendar day the home shows first, so the home lists it.
const today = new Date();
const START = new Date(today.getFullYear(), today.getMonth(), today.getDate(), 23, 50).toISOString();
const MARKET = {
  marketId: MARKET_ID, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', marketStartTime: START,
  event: { id: '31573045', name: 'Player A v Player B', countryCode: 'GB', timezone: 'GMT' },
  eventType: { id: '2', name: 'Tennis' },
  runners: [
    { selectionId: 228749, runnerName: 'Player A', status: 'ACTIVE' },
    { selectionId: PLAYER_B, runnerName: 'Player B', status: 'ACTIVE' },
  ],
};

// The market stays open at fixed prices (a recorded one would end settled) while the fake
// streams its image and heartbeats.
const OPEN_MARKET = {
  ...MARKET,
  runners: [
    { ...MARKET.runners[0], availableToBack: [[1.4, 150], [1.39, 80]], availableToLay: [[1.42, 120]], tradedVolume: [[1.4, 500]], lastPriceTraded: 1.4 },
    { ...MARKET.runners[1], availableToBack: [[3.4, 90]], availableToLay: [[3.5, 70]], tradedVolume: [[3.45, 200]], lastPriceTraded: 3.45 },
  ],
};

const PRICES = LADDER_PRICES;

async function startRun({ undockMode, stall }) {
  // No later than the fake's own start, from which its stream times count.
  const fakeStartedBy = Date.now();
  const fake = await startFakeExchange(
    {
      lifetimeMs: 400000,
      credentials: { appKey: APP_KEY, session: TOKEN },
      markets: [OPEN_MARKET],
      stream: { script: stall ? [{ afterMs: STALL_AFTER_MS, stall: true }] : [] },
    },
    { withCa: true, requestLog: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  const run = await startWatchedKelvarin();
  const { session } = run;
  const main = await session.command('GET', '/window');
  await session.waitFor(`return window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.marketData !== undefined && ${settingsHook} !== undefined;`);
  await acceptTerms(session);
  await session.execute(`${settingsHook}.updateSettings('global.undockMode', ${undockMode});`);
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
    fake, session, main, fakeStartedBy,
    async stop() {
      try {
        await run.stop();
      } finally {
        await fake.stop();
      }
    },
  };
}

const click = (session, selector) => session.click(selector);

// The look is taken once the page has it and has painted a frame with it.
async function setLook(session, dark) {
  await session.execute(`${settingsHook}.updateSettings('global.darkMode', ${dark});`);
  await session.waitFor(`return document.documentElement.classList.contains('dark') === ${dark};`);
  await session.executeAsync(`const done = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));`);
}

async function bothLooks(session, name, minColours) {
  for (const [dark, look] of [[true, 'dark'], [false, 'light']]) {
    await setLook(session, dark);
    await captureWindow(session, `${name}-${look}`, { minColours });
  }
  await setLook(session, true);
}

const placements = (fake) =>
  fake.requests()
    .filter((r) => r.target === '/exchange/betting/json-rpc/v1' && JSON.parse(r.body).method === 'SportsAPING/v1.0/placeOrders')
    .flatMap((r) => JSON.parse(r.body).params.instructions ?? []);

const cellPoint = ladderCellPoint;

async function clickAt(session, point) {
  await session.command('POST', '/actions', {
    actions: [{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', duration: 0, origin: 'viewport', x: point.x, y: point.y }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
    }],
  });
  await session.command('DELETE', '/actions');
}

// A back far above the market rests unmatched: one click on the ladder's back column.
async function backOnLadder(session, fake, selectionId, price) {
  const before = placements(fake).length;
  await session.waitFor(`return !!document.querySelector('[data-testid="ladder-trading-${selectionId}"]');`, { timeoutMs: 30000 });
  await clickAt(session, await cellPoint(session, selectionId, 'back', price));
  const deadline = Date.now() + 20000;
  while (placements(fake).length === before) {
    if (Date.now() > deadline) throw new Error('no placement reached the fake');
    await new Promise((done) => setTimeout(done, 100));
  }
  return placements(fake).slice(before);
}

async function openWindow(session, label, title, width, height) {
  const created = await session.executeAsync(inPage(`return settle(bridge.invoke('plugin:window|create', {
    options: { label: '${label}', url: 'index.html', title: '${title}', width: ${width}, height: ${height} } }));`));
  assert.deepEqual(created, { ok: null });
}

const labels = (session) => session.executeAsync(inPage(`return (await bridge.invoke('plugin:window|get_all_windows')).sort();`));

async function switchTo(session, label) {
  const deadline = Date.now() + 30000;
  while (Date.now() < deadline) {
    for (const handle of await session.command('GET', '/window/handles')) {
      await session.command('POST', '/window', { handle });
      const own = await session.execute(`return window.__KELVARIN__ ? window.__KELVARIN__.label : null;`).catch(() => null);
      if (own === label) return handle;
    }
    await new Promise((done) => setTimeout(done, 200));
  }
  throw new Error(`no window ${label}`);
}

const shownLadders = (session, within) => session.execute(
  `return [...document.querySelectorAll('[data-testid="${within}"] [data-testid^="ladder-runner-"]')]
     .filter((l) => /^ladder-runner-\\d+$/.test(l.dataset.testid)).map((l) => l.dataset.testid.slice('ladder-runner-'.length));`,
);

async function waitLadders(session, within, wanted) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const seen = await shownLadders(session, within);
    if (seen.join() === wanted.join()) return;
    if (Date.now() > deadline) throw new Error(`ladders ${JSON.stringify(seen)}, wanted ${JSON.stringify(wanted)}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// A confirmation on, one click on the grid's best back asks first and places nothing; cancel closes it.
async function gridClickAsksFirst(session, fake, selectionId) {
  await session.execute(`${settingsHook}.updateSettings('global.confirmBetModal', true);`);
  try {
    const before = placements(fake).length;
    await click(session, `[data-testid="grid-back-${selectionId}-0"]`);
    const runner = await session.waitFor(`const d = document.querySelector('[data-testid="confirm-bet-modal"]'); return d && d.querySelector('[data-testid="confirm-bet-runner"]').textContent;`);
    assert.equal(runner, 'Player A');
    const cancel = await session.command('POST', '/element', { using: 'xpath', value: '//*[@data-testid="confirm-bet-modal"]//button[normalize-space()="Cancel"]' });
    await session.command('POST', `/element/${Object.values(cancel)[0]}/click`, {});
    await session.waitFor(`return !document.querySelector('[data-testid="confirm-bet-modal"]');`);
    assert.equal(placements(fake).length, before, 'nothing is placed before the trader confirms');
  } finally {
    await session.execute(`${settingsHook}.updateSettings('global.confirmBetModal', false);`);
  }
}

const innerSize = (session) => session.execute(`return [window.innerWidth, window.innerHeight];`);

describe('undock mode on: a market view window', () => {
  let current;
  before(async () => {
    current = await startRun({ undockMode: true, stall: true });
  });
  after(async () => {
    await current?.stop();
  });

  test('shows the live market with its info bar, helper and grid', async () => {
    const { session } = current;
    await openWindow(session, LABEL, 'Player A v Player B - Match Odds', 500, 640);
    await switchTo(session, LABEL);
    const shown = await session.waitFor(`
      const bar = document.querySelector('[data-testid="slim-market-info-bar"]');
      const ladders = [...document.querySelectorAll('[data-testid="market-view-ladders"] [data-testid^="ladder-runner-"]')].filter((l) => /^ladder-runner-\\d+$/.test(l.dataset.testid));
      return bar && ladders.length === 2 && { status: bar.dataset.status, slots: ladders.map((l) => l.dataset.testid.slice('ladder-runner-'.length)) };`, { timeoutMs: 60000 });
    assert.deepEqual(shown.slots, ['228749', '2857977']);
    // Two ladders at the default row width: (288 + 6) × 2 + 4 + 8.
    await session.waitFor(`return window.innerWidth === 600;`);
    // The market's name reaches the title bar when its description arrives, which may come
    // after the first prices.
    const title = await session
      .waitFor(`const title = document.querySelector('[data-testid="titlebar-title"]').textContent;
        return title !== 'Kelvarin' && title;`)
      .catch(() => session.execute(`return document.querySelector('[data-testid="titlebar-title"]').textContent;`));
    assert.equal(title, 'Player A v Player B - Match Odds');
    await waitLadderCentredOn(session, PLAYER_A, 1.4);
    await waitLadderCentredOn(session, PLAYER_B, 3.4);
    await bothLooks(session, 'market-view-ladder', 16);

    await click(session, '[data-testid="slim-market-helper-toggle"]');
    await session.waitFor(`return document.querySelectorAll('[data-testid^="single-market-helper-runner-"]').length === 2;`);
    await session.waitFor(`return window.innerWidth === 824;`);
    await bothLooks(session, 'market-view-helper', 16);
    // The helper's ladder toggles: one runner's ladder goes, then comes back.
    await click(session, `[data-testid="single-market-helper-toggle-${PLAYER_B}"]`);
    await waitLadders(session, 'market-view-ladders', [String(PLAYER_A)]);
    await click(session, `[data-testid="single-market-helper-toggle-${PLAYER_B}"]`);
    await waitLadders(session, 'market-view-ladders', [String(PLAYER_A), String(PLAYER_B)]);
    await session.waitFor(`return window.innerWidth === 824;`);
    await click(session, '[data-testid="slim-market-helper-toggle"]');
    await session.waitFor(`return window.innerWidth === 600;`);

    await click(session, '[data-testid="slim-market-view-toggle"]');
    await session.waitFor(`return !!document.querySelector('[data-testid="using-grid"]') && window.innerWidth === 960;`);
    // The probability chart comes in its own chunk, after the grid.
    await session.waitFor(`return !!document.querySelector('[data-testid="probability-chart"] svg');`);
    await bothLooks(session, 'market-view-grid', 16);
    await gridClickAsksFirst(session, current.fake, PLAYER_A);
    await click(session, '[data-testid="slim-market-view-toggle"]');
    await session.waitFor(`return !document.querySelector('[data-testid="using-grid"]') && window.innerWidth === 600;`);
  });

  test('asks before it closes with an unmatched bet placed on its ladder, and cancel keeps it open', async () => {
    const { session, fake } = current;
    const [placed] = await backOnLadder(session, fake, PLAYER_A, 20);
    assert.deepEqual([placed.side, Number(placed.limitOrder.price), String(placed.selectionId)], ['BACK', 20, String(PLAYER_A)]);
    await session.waitFor(`const m = window.__KELVARIN_TEST__.marketData.marketContext(); return !!(m && m.unMatchedBets.length === 1);`, { timeoutMs: 20000 });
    await click(session, '[data-testid="titlebar-close"]');
    const text = await session.waitFor(`const d = document.querySelector('[data-testid="closePositionsWarning"]'); return d && d.textContent;`);
    assert.match(text, /you have 1 unmatched bet/i);
    await session.waitFor(`return document.querySelector('[data-testid="closePositionsWarning-confirm"]').disabled === false;`);
    await click(session, '[data-testid="closePositionsWarning-cancel"]');
    await session.waitFor(`return document.querySelector('[data-testid="closePositionsWarning"]') === null;`);
    assert.ok((await labels(session)).includes(LABEL), 'the window stays open');
  });

  test('collapses to its title bar and restores the height it had', async () => {
    const { session } = current;
    const [, height] = await innerSize(session);
    await click(session, '[data-testid="titlebar-collapse-height"]');
    await session.waitFor(`return window.innerHeight <= 40;`).catch(async (error) => {
      throw new Error(`${error.message}; the window is ${JSON.stringify(await innerSize(session))}`);
    });
    const record = await session.execute(`return JSON.parse(localStorage.getItem('windowCollapse:${LABEL}'));`);
    assert.deepEqual(record, { collapsed: true, height });
    const hidden = await session.execute(`return !document.querySelector('[data-testid="titlebar-action-toggle-info-bar"]');`);
    assert.equal(hidden, true, 'the bar toggles leave the collapsed title bar');
    await bothLooks(session, 'market-view-collapsed', 6);
    await click(session, '[data-testid="titlebar-collapse-height"]');
    await session.waitFor(`return window.innerHeight === ${height};`);
    assert.deepEqual(await session.execute(`return JSON.parse(localStorage.getItem('windowCollapse:${LABEL}'));`), { collapsed: false, height });
  });

  test('turns stale when the stream stalls', async () => {
    const { session, fake, fakeStartedBy } = current;
    const subscribedAt = fake.streamLines().find((entry) => JSON.parse(entry.line).op === 'marketSubscription')?.atMs;
    assert.ok(subscribedAt !== undefined, 'the market was subscribed');
    const levels = await session.waitFor(`
      const bar = document.querySelector('[data-testid="slim-market-info-bar"]');
      return bar && bar.dataset.stale === 'false' && bar.dataset.stream;`, { timeoutMs: 20000 });
    assert.ok(['ok', 'slow', 'bad'].includes(levels), levels);
    const started = Date.now();
    await session.waitFor(`return document.querySelector('[data-testid="slim-market-info-bar"]').dataset.stale === 'true';`, { timeoutMs: 60000 });
    // Silence counts as slow after 7.5 s and as down after 12 s, graded every second.
    const stalledFor = Date.now() - started;
    assert.ok(stalledFor <= STALL_AFTER_MS + 7500 + 1000 + 3000, `stale after ${stalledFor} ms`);
    // Not before the stall: a stream that went quiet while it was live shows here.
    const staleAfterStall = Date.now() - (fakeStartedBy + subscribedAt + STALL_AFTER_MS);
    assert.ok(staleAfterStall >= 0, `stale ${-staleAfterStall} ms before the stall`);
    // The pill grades on its own one-second tick, so it may follow the bar by a tick.
    await session.waitFor(`return ['slow', 'down'].includes(document.querySelector('[data-testid="ping-pill-dot"]').dataset.level);`, { timeoutMs: 5000 });
    await bothLooks(session, 'market-view-stale', 16);
  });

  test('its close reaches "main" as a notice, sent before the window goes', async () => {
    const { session, main } = current;
    await session.command('POST', '/window', { handle: main });
    await session.executeAsync(inPage(`
      window.__closedNotices = [];
      await bridge.invoke('plugin:event|listen', { event: 'market-window-closed' });
      await bridge.listen('market-window-closed', (e) => window.__closedNotices.push({ source: e.source, payload: e.payload }));`));
    await switchTo(session, LABEL);
    await click(session, '[data-testid="titlebar-close"]');
    await session.waitFor(`return document.querySelector('[data-testid="closePositionsWarning-confirm"]')?.disabled === false;`, { timeoutMs: 20000 });
    await click(session, '[data-testid="closePositionsWarning-confirm"]');
    await session.command('POST', '/window', { handle: main });
    const deadline = Date.now() + 20000;
    while ((await labels(session)).includes(LABEL)) {
      if (Date.now() > deadline) throw new Error('the market view window stayed open');
      await new Promise((done) => setTimeout(done, 100));
    }
    const notices = await session.waitFor(`return window.__closedNotices.length > 0 && window.__closedNotices;`);
    assert.deepEqual(notices.map((n) => [n.source, typeof n.payload === 'string' ? JSON.parse(n.payload) : n.payload]), [[LABEL, { marketId: MARKET_ID }]]);
    assert.doesNotMatch(session.output(), /window-closed emit failed/);
  });
});

describe('undock mode off: the market page in "main"', () => {
  let current;
  before(async () => {
    current = await startRun({ undockMode: false, stall: false });
  });
  after(async () => {
    await current?.stop();
  });

  test('shows the current market with its settings panel and stays on it', async () => {
    const { session } = current;
    await session.executeAsync(inPage(`await bridge.invoke('plugin:window|set_size', { value: { width: 1280, height: 820 } });`));
    // As a trader opens it: tennis on the home, the event, then its market.
    await session.waitFor(`return !!document.querySelector('[data-testid="favourite-sport-2"]');`, { timeoutMs: 30000 });
    await click(session, '[data-testid="favourite-sport-2"]');
    const event = await session.waitFor(`return [...document.querySelectorAll('[role="button"]')].find((e) => e.textContent.includes('Player A') && e.textContent.includes('Player B'));`, { timeoutMs: 30000 });
    await session.command('POST', `/element/${Object.values(event)[0]}/click`, {});
    await session.waitFor(`return !!document.querySelector('[data-testid="home-event-market-${MARKET_ID}"]');`, { timeoutMs: 20000 });
    await click(session, `[data-testid="home-event-market-${MARKET_ID}"]`);
    await session.waitFor(`return location.hash === '#/market';`, { timeoutMs: 20000 });
    await waitLadders(session, 'market-page-ladders', [String(PLAYER_A), String(PLAYER_B)]);
    const names = await session.execute(`return [...document.querySelectorAll('[data-testid="market-page-ladders"] [data-testid="ladder-runner-header"]')].map((h) => h.textContent);`);
    assert.ok(names[0].includes('Player A') && names[1].includes('Player B'), JSON.stringify(names));
    await waitLadderCentredOn(session, PLAYER_A, 1.4);
    await waitLadderCentredOn(session, PLAYER_B, 3.4);
    const panels = await session.execute(`return document.querySelectorAll('[data-testid="market-settings-panel"] [data-testid="market-definitions"]').length;`);
    assert.equal(panels, 3);
    await click(session, '[data-testid="market-bet-type-profit"]');
    await session.waitFor(`return document.querySelector('[data-testid="market-bet-type-profit"]').getAttribute('aria-pressed') === 'true';`);
    assert.equal(await session.execute(`return location.hash;`), '#/market', 'the page keeps the market on screen');
    await bothLooks(session, 'market-page', 16);
  });

  // The window holds its label's market live from the stream, as a market view does.
  test('a single-runner ladder window shows its one runner', async () => {
    const { session } = current;
    await openWindow(session, SINGLE, 'Player A', 340, 640);
    await switchTo(session, SINGLE);
    const shown = await session.waitFor(`
      const panels = [...document.querySelectorAll('[data-testid="single-ladder-droppable"] [data-testid^="ladder-runner-"]')].filter((l) => /^ladder-runner-\\d+$/.test(l.dataset.testid));
      return panels.length > 0 && panels.map((l) => l.dataset.testid);`, { timeoutMs: 60000 });
    assert.deepEqual(shown, [`ladder-runner-${PLAYER_A}`]);
    // It opens on the live prices, the best back in the middle.
    await waitLadderCentredOn(session, PLAYER_A, 1.4);
    await session.executeAsync(`const done = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));`);
    await captureWindow(session, 'single-ladder-window', { minColours: 12 });
  });

  test('the single-runner ladder window trades like the strip', async () => {
    const { session, fake } = current;
    await switchTo(session, SINGLE);
    try {
      const stake = await session.execute(
        `const b = document.querySelector('[data-testid="ladder-runner-${PLAYER_A}"] [data-testid^="ladder-runner-stake-"]'); b.click(); return Number(b.textContent);`,
      );
      const placed = await backOnLadder(session, fake, PLAYER_A, 25);
      // The market page left this market on profit: a back at 25 for that profit stakes a 24th of it.
      assert.deepEqual(
        placed.map((p) => [p.side, Number(p.limitOrder.price), Number(p.limitOrder.size), String(p.selectionId)]),
        [['BACK', 25, Math.round((stake / 24) * 100) / 100, String(PLAYER_A)]],
      );
      // The resting bet comes back on the window's own stream, and the click placed it once.
      await session.waitFor(`const m = window.__KELVARIN_TEST__.marketData.marketContext(); return !!(m && m.unMatchedBets.length === 1);`, { timeoutMs: 20000 });
      assert.equal(placements(fake).length, 1);
    } finally {
      await session.command('POST', '/window', { handle: current.main });
    }
  });

  test('the cancel-all key in the single-runner window cancels its runner\'s resting bet', async () => {
    const { session, fake } = current;
    await switchTo(session, SINGLE);
    try {
      const betId = await session.waitFor(`const m = window.__KELVARIN_TEST__.marketData.marketContext(); return m && m.unMatchedBets.length === 1 && m.unMatchedBets[0].betId;`, { timeoutMs: 20000 });
      const cancels = () => fake.bettingCalls('cancelOrders').map((r) => JSON.parse(r.body).params);
      assert.equal(cancels().length, 0);
      // "x" is the default key of cancelling every unmatched bet.
      await session.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: 'x' }, { type: 'keyUp', value: 'x' }] }] });
      const deadline = Date.now() + 20000;
      while (cancels().length === 0) {
        if (Date.now() > deadline) throw new Error('no cancel reached the fake');
        await new Promise((done) => setTimeout(done, 100));
      }
      assert.deepEqual(cancels().map((p) => [p.marketId, p.instructions.map((i) => i.betId)]), [[MARKET_ID, [betId]]]);
      await session.waitFor(`const m = window.__KELVARIN_TEST__.marketData.marketContext(); return !!(m && m.unMatchedBets.length === 0);`, { timeoutMs: 20000 });
    } finally {
      await session.command('POST', '/window', { handle: current.main });
    }
  });

  test('the page goes home once no market is current', async () => {
    const { session } = current;
    await session.command('POST', '/window', { handle: current.main });
    await session.execute(`window.__KELVARIN_TEST__.marketData.setCurrentMarket(null);`);
    await session.waitFor(`return location.hash === '#/';`);
  });
});
