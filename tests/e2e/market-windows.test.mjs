// Market windows as the main window opens them in undock mode: one window a market, labelled
// from its id, laid out from the width table; a second open focuses; an undocked window's line
// stepper has "main" open the next line; closing a market takes its windows; the cap of ten.
// And, first, every ladder theme on one sheet.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { captureWindow } from './screenshot.mjs';
import { acceptTerms } from './terms.mjs';
import { switchToWindow } from './waiting.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A real market id of the exchange's recordings, and an event's over/under family beside it.
const MATCH_ODDS = {
  marketId: '1.200806927', marketName: 'Match Odds', description: { marketType: 'MATCH_ODDS' },
  event: { id: '31', name: 'Arsenal v Chelsea' }, eventType: { id: '1' },
  runners: [
    { selectionId: 1096, sortPriority: 1, runnerName: 'Arsenal' },
    { selectionId: 48351, sortPriority: 2, runnerName: 'Chelsea' },
    { selectionId: 58805, sortPriority: 3, runnerName: 'The Draw' },
  ],
};
const overUnder = (line) => ({
  marketId: `1.3000000${line}`, marketName: `Over/Under ${line / 10} Goals`, description: { marketType: `OVER_UNDER_${line}` },
  event: { id: '31', name: 'Arsenal v Chelsea' }, eventType: { id: '1' },
  runners: [
    { selectionId: 47972, sortPriority: 1, runnerName: `Under ${line / 10} Goals` },
    { selectionId: 47973, sortPriority: 2, runnerName: `Over ${line / 10} Goals` },
  ],
});
const OTHERS = Array.from({ length: 9 }, (_, i) => ({
  marketId: `1.40000000${i}`, marketName: 'Winner', event: { id: `5${i}`, name: `Event ${i}` }, eventType: { id: '1' },
  runners: [{ selectionId: 1, sortPriority: 1, runnerName: 'A' }],
}));
const MARKETS = [MATCH_ODDS, overUnder(15), overUnder(25), overUnder(35), ...OTHERS];

const VIEW = '1_200806927:::marketView';
const CHARTS = '1_200806927:::marketCharts';

let session;
let mainHandle;

const labels = () => session.executeAsync(inPage(`return (await bridge.invoke('plugin:window|get_all_windows')).sort();`));

async function waitForLabels(test, what) {
  const deadline = Date.now() + 20000;
  let last = await labels();
  while (!test(last)) {
    assert.ok(Date.now() < deadline, `${what}: ${last}`);
    await sleep(100);
    last = await labels();
  }
  return last;
}

const switchTo = (label) => switchToWindow(session, label);

const toMain = () => session.command('POST', '/window', { handle: mainHandle });

async function click(selector) {
  const element = await session.command('POST', '/element', { using: 'css selector', value: selector });
  await session.command('POST', `/element/${Object.values(element)[0]}/click`, {});
}

before(async () => {
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.marketWindows && window.__KELVARIN_TEST__.settings;`);
  await acceptTerms(session);
  mainHandle = await session.command('GET', '/window');
  await session.execute(`
    localStorage.setItem('kelvarin-test-markets', arguments[0]);
    const { updateSettings } = window.__KELVARIN_TEST__.settings;
    updateSettings('marketGlobal.dynamicLadderWidth', false);
    updateSettings('marketGlobal.ladderRowWidth', 3);
    updateSettings('marketGlobal.maxLaddersOpen', 3);
  `, [JSON.stringify(MARKETS)]);
});

after(async () => {
  await session?.stop();
});

// First, while no other window can cover the main one.
test('every ladder theme on one sheet', async () => {
  await session.executeAsync(inPage(`await bridge.invoke('plugin:window|set_size', { value: { width: 1280, height: 820 } });`));
  await session.execute(`location.hash = '#/theme-sheet';`);
  const themes = await session.waitFor(`
    const cards = [...document.querySelectorAll('[data-testid="theme-sheet"] > section')];
    return cards.length === 12 && cards.map((card) => [card.dataset.testid, card.dataset.mode, getComputedStyle(card).backgroundColor]);
  `);
  assert.deepEqual(themes.map(([id]) => id), [
    'theme-midnight', 'theme-graphite', 'theme-exchange', 'theme-ticker', 'theme-neon', 'theme-dark-trading', 'theme-dark-legacy',
    'theme-daylight', 'theme-overcast', 'theme-parchment', 'theme-turf', 'theme-bright-legacy',
  ]);
  // Each theme's surface class paints: midnight's stone 900, graphite's own hex, parchment's cream.
  const surface = Object.fromEntries(themes.map(([id, , colour]) => [id, colour]));
  assert.equal(surface['theme-midnight'], 'rgb(28, 25, 23)');
  assert.equal(surface['theme-graphite'], 'rgb(31, 34, 39)');
  assert.equal(surface['theme-parchment'], 'rgb(239, 231, 214)');
  await sleep(300);
  await captureWindow(session, 'ladder-themes', { minColours: 40 });
  await session.execute(`location.hash = '#/';`);
});

test('"main" opens a market in its own window, labelled from the market id and as wide as its ladders', async () => {
  const opened = await session.executeAsync(inPage(`return window.__KELVARIN_TEST__.marketWindows.openInWindow('1.200806927');`));
  assert.equal(opened, true);
  await waitForLabels((list) => list.includes(VIEW), 'the market view window appears');
  const title = await session.executeAsync(inPage(`return bridge.invoke('plugin:window|title', { label: '${VIEW}' });`));
  assert.equal(title, 'Arsenal v Chelsea - Match Odds');

  await switchTo(VIEW);
  const layout = await session.waitFor(`
    const slots = [...document.querySelectorAll('[data-testid="ladder-slot"]')];
    return slots.length > 0 && {
      slots: slots.map((s) => [s.dataset.selectionId, Math.round(s.getBoundingClientRect().width)]),
      title: document.querySelector('[data-testid="market-view-title"]').textContent,
      innerWidth: window.innerWidth,
    };
  `);
  // Three ladders at row width 3: (288 + 6) × 3 + 4 × 2 + 8.
  assert.deepEqual(layout.slots, [['1096', 294], ['48351', 294], ['58805', 294]]);
  assert.equal(layout.innerWidth, 898);
  assert.equal(layout.title, 'Arsenal v Chelsea - Match Odds');
  // A match odds market has no lines to step through.
  assert.equal(await session.execute(`return document.querySelector('[data-testid="line-stepper"]');`), null);
  await captureWindow(session, 'market-view-match-odds');
});

test('a second open of the market focuses its window and makes no other', async () => {
  await toMain();
  const before = await labels();
  const again = await session.executeAsync(inPage(`return window.__KELVARIN_TEST__.marketWindows.openInWindow('1.200806927');`));
  assert.equal(again, true);
  assert.deepEqual(await labels(), before);
  const ids = await session.execute(`return window.__KELVARIN_TEST__.marketWindows.value().openIds;`);
  assert.deepEqual(ids, ['1.200806927']);
});

test("an undocked window's line stepper asks \"main\", which opens the next line in its own window", async () => {
  await toMain();
  await session.executeAsync(inPage(`return window.__KELVARIN_TEST__.marketWindows.openInWindow('1.300000025');`));
  await waitForLabels((list) => list.includes('1_300000025:::marketView'), 'the over/under window appears');
  await switchTo('1_300000025:::marketView');
  const arrows = await session.waitFor(`
    const up = document.querySelector('[data-testid="line-step-up"]');
    const down = document.querySelector('[data-testid="line-step-down"]');
    return up && down && [up.title, down.title];
  `);
  assert.deepEqual(arrows, ['Over/Under 3.5', 'Over/Under 1.5']);
  assert.equal(await session.execute(`return window.innerWidth;`), 600, 'two ladders: (288 + 6) × 2 + 4 + 8');
  await captureWindow(session, 'market-view-over-under');
  await click('[data-testid="line-step-up"]');
  await waitForLabels((list) => list.includes('1_300000035:::marketView'), 'the next line opens');
  await toMain();
  const ids = await session.execute(`return window.__KELVARIN_TEST__.marketWindows.value().openIds;`);
  assert.deepEqual(ids, ['1.200806927', '1.300000025', '1.300000035'], 'the old line stays open');
});

test('closing a market closes its windows, the charts window with it', async () => {
  await toMain();
  await session.executeAsync(inPage(`
    await bridge.invoke('plugin:webview|create_webview_window', { options: { label: '${CHARTS}', url: 'index.html', width: 400, height: 300 } });
  `));
  await waitForLabels((list) => list.includes(CHARTS), 'the charts window appears');
  await session.executeAsync(inPage(`await window.__KELVARIN_TEST__.marketWindows.value().closeMarket({ marketId: '1.200806927', event: { id: '31' } });`));
  const left = await waitForLabels((list) => !list.includes(VIEW) && !list.includes(CHARTS), 'the market windows close');
  assert.deepEqual(left, ['1_300000025:::marketView', '1_300000035:::marketView', 'main']);
  const ids = await session.execute(`return window.__KELVARIN_TEST__.marketWindows.value().openIds;`);
  assert.deepEqual(ids, ['1.300000025', '1.300000035']);
});

test('the eleventh market is refused with the cap text', async () => {
  await toMain();
  // Eight more, opened moments ago: they count while their windows are on their way.
  const results = await session.executeAsync(inPage(`
    const { value } = window.__KELVARIN_TEST__.marketWindows;
    const opened = [];
    for (let i = 0; i < 8; i += 1) opened.push(Boolean(await value().openMarket({ marketId: '1.40000000' + i })));
    const eleventh = await value().openMarket({ marketId: '1.400000008' });
    return { opened, eleventh: eleventh ?? null };
  `));
  assert.deepEqual(results, { opened: Array(8).fill(true), eleventh: null });
  assert.equal(await session.waitFor(`return window.__KELVARIN_TEST__.marketWindows.value().openIds.length;`), 10);
  const toast = await session.waitFor(`
    const found = [...document.querySelectorAll('.Toastify__toast')].map((t) => t.textContent);
    return found.find((text) => text.includes('markets open')) ?? false;
  `);
  assert.equal(toast, 'You can only have 10 markets open at the same time.');
});
