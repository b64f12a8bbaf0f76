// The market views against the fake exchange: a market view window per market in undock mode,
// with its info bar, market helper and grid, collapsing to its title bar and back at the height
// it had, and the info bar going stale when the fake stalls its stream; with undock mode off the
// market page in "main" with its settings panel, kept while its market is current. Both looks.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { captureWindow } from './screenshot.mjs';
import { startWatchedKelvarin } from './kelvarin-run.mjs';
import { acceptTerms } from './terms.mjs';
import { inPage } from './webdriver.mjs';

const APP_KEY = 'e2e-views-app-key';
const TOKEN = 'e2e-views-token-5c1d';
const VENDOR_ID = 'fake-vendor-client-id';
const UI = fileURLToPath(new URL('../../ui', import.meta.url));
const sessionHook = `window.__KELVARIN_TEST__.session`;
const settingsHook = `window.__KELVARIN_TEST__.settings`;
// The stream stalls this long after the market's subscription.
const STALL_AFTER_MS = 20000;

function streamsDir() {
  if (process.env.KELVARIN_EXCHANGE_FIXTURES) return join(process.env.KELVARIN_EXCHANGE_FIXTURES, 'streams');
  const common = execFileSync('git', ['rev-parse', '--path-format=absolute', '--git-common-dir'], { cwd: UI, encoding: 'utf8' });
  return resolve(dirname(common.trim()), '..', 'shared', 'fixtures', 'exchange', 'streams');
}
const TENNIS = { marketId: '1.200806927', file: join(streamsDir(), '1.200806927.jsonl') };
const LABEL = '1_200806927:::marketView';
const MARKET = {
  marketId: TENNIS.marketId, marketName: 'Match Odds', marketType: 'MATCH_ODDS', status: 'OPEN', marketStartTime: '2030-01-01T12:00:00.000Z',
  event: { id: '31573045', name: 'Player A v Player B', countryCode: 'GB', timezone: 'GMT' },
  eventType: { id: '2', name: 'Tennis' },
  runners: [
    { selectionId: 228749, runnerName: 'Player A', status: 'ACTIVE' },
    { selectionId: 2857977, runnerName: 'Player B', status: 'ACTIVE' },
  ],
};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function startRun({ undockMode, stall }) {
  const fake = await startFakeExchange(
    {
      lifetimeMs: 400000,
      credentials: { appKey: APP_KEY, session: TOKEN },
      markets: [MARKET],
      stream: { replay: { file: TENNIS.file, intervalMs: 0 }, script: stall ? [{ afterMs: STALL_AFTER_MS, stall: true }] : [] },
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
    fake, session, main,
    async stop() {
      try {
        await run.stop();
      } finally {
        await fake.stop();
      }
    },
  };
}

async function click(session, selector) {
  const element = await session.command('POST', '/element', { using: 'css selector', value: selector });
  await session.command('POST', `/element/${Object.values(element)[0]}/click`, {});
}

const setLook = (session, dark) => session.execute(`${settingsHook}.updateSettings('global.darkMode', ${dark});`);

async function bothLooks(session, name, minColours) {
  for (const [dark, look] of [[true, 'dark'], [false, 'light']]) {
    await setLook(session, dark);
    await sleep(400);
    await captureWindow(session, `${name}-${look}`, { minColours });
  }
  await setLook(session, true);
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
    await session.executeAsync(inPage(`return settle(bridge.invoke('plugin:window|create', {
      options: { label: '${LABEL}', url: 'index.html', title: 'Player A v Player B - Match Odds', width: 500, height: 640 } }));`));
    const view = await session.waitForOtherWindow(current.main);
    await session.command('POST', '/window', { handle: view });
    const shown = await session.waitFor(`
      const bar = document.querySelector('[data-testid="slim-market-info-bar"]');
      const ladders = [...document.querySelectorAll('[data-testid="market-view-ladders"] [data-testid^="ladder-runner-"]')].filter((l) => /^ladder-runner-\\d+$/.test(l.dataset.testid));
      return bar && ladders.length === 2 && { status: bar.dataset.status, slots: ladders.map((l) => l.dataset.testid.slice('ladder-runner-'.length)) };`, { timeoutMs: 60000 });
    assert.deepEqual(shown.slots, ['228749', '2857977']);
    // Two ladders at the default row width: (288 + 6) × 2 + 4 + 8.
    await session.waitFor(`return window.innerWidth === 600;`);
    const title = await session.execute(`return document.querySelector('[data-testid="titlebar-title"]').textContent;`);
    assert.equal(title, 'Player A v Player B - Match Odds');
    await bothLooks(session, 'market-view-ladder', 16);

    await click(session, '[data-testid="slim-market-helper-toggle"]');
    await session.waitFor(`return document.querySelectorAll('[data-testid^="single-market-helper-runner-"]').length === 2;`);
    await session.waitFor(`return window.innerWidth === 824;`);
    await bothLooks(session, 'market-view-helper', 16);
    await click(session, '[data-testid="slim-market-helper-toggle"]');
    await session.waitFor(`return window.innerWidth === 600;`);

    await click(session, '[data-testid="slim-market-view-toggle"]');
    await session.waitFor(`return !!document.querySelector('[data-testid="using-grid"]') && window.innerWidth === 960;`);
    await bothLooks(session, 'market-view-grid', 16);
    await click(session, '[data-testid="slim-market-view-toggle"]');
    await session.waitFor(`return !document.querySelector('[data-testid="using-grid"]') && window.innerWidth === 600;`);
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
    const { session, fake } = current;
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
    const pill = await session.execute(`return document.querySelector('[data-testid="ping-pill-dot"]').dataset.level;`);
    assert.ok(['slow', 'down'].includes(pill), pill);
    await bothLooks(session, 'market-view-stale', 16);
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
    await session.execute(`window.__KELVARIN_TEST__.marketData.openEmpty('${TENNIS.marketId}'); location.hash = '#/market';`);
    await session.waitFor(`return [...document.querySelectorAll('[data-testid="market-page-ladders"] [data-testid^="ladder-runner-"]')].filter((l) => /^ladder-runner-\\d+$/.test(l.dataset.testid)).length === 2;`, { timeoutMs: 60000 });
    const panels = await session.execute(`return document.querySelectorAll('[data-testid="market-settings-panel"] [data-testid="market-definitions"]').length;`);
    assert.equal(panels, 3);
    await click(session, '[data-testid="market-bet-type-profit"]');
    await session.waitFor(`return document.querySelector('[data-testid="market-bet-type-profit"]').getAttribute('aria-pressed') === 'true';`);
    await sleep(1500);
    assert.equal(await session.execute(`return location.hash;`), '#/market', 'the page keeps the market on screen');
    await bothLooks(session, 'market-page', 16);
    await session.execute(`window.__KELVARIN_TEST__.marketData.setCurrentMarket(null);`);
    await session.waitFor(`return location.hash === '#/';`);
  });
});
