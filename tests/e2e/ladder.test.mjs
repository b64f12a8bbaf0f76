// The price ladder in a test build's real webview: a ladder fed a fixed book is read back pixel
// by pixel against its palette in both looks at pixel ratios 1 and 2, and a live ladder follows
// the tennis replay the fake exchange streams.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { startFakeExchange } from './fake-exchange.mjs';
import { captureWindow } from './screenshot.mjs';
import { startWatchedKelvarin } from './kelvarin-run.mjs';
import { acceptTerms } from './terms.mjs';

const APP_KEY = 'e2e-ladder-app-key';
const TOKEN = 'e2e-ladder-token-5c1a';
const UI = fileURLToPath(new URL('../../ui', import.meta.url));
const sessionHook = `window.__KELVARIN_TEST__.session`;
const dataHook = `window.__KELVARIN_TEST__.marketData`;

function streamsDir() {
  if (process.env.KELVARIN_EXCHANGE_FIXTURES) return join(process.env.KELVARIN_EXCHANGE_FIXTURES, 'streams');
  const common = execFileSync('git', ['rev-parse', '--path-format=absolute', '--git-common-dir'], { cwd: UI, encoding: 'utf8' });
  return resolve(dirname(common.trim()), '..', 'shared', 'fixtures', 'exchange', 'streams');
}
const TENNIS = { marketId: '1.200806927', file: join(streamsDir(), '1.200806927.jsonl') };

// Reads cells of the painted canvases back: the colour near two opposite corners, and the box
// and darkest-or-brightest colour of whatever differs from the first corner (the text).
const MEASURE = `
  const [which, cells] = arguments;
  const canvas = document.querySelector('[data-testid="ladder-' + which + '-canvas"]');
  const match = /translateY\\(([-\\d.]+)px\\)/.exec(canvas.style.transform);
  const top = which === 'body' && match ? Number(match[1]) : 0;
  const scale = canvas.width / parseFloat(canvas.style.width);
  const ctx = canvas.getContext('2d');
  return cells.map(({ x, y, w, h }) => {
    const X = Math.round(x * scale), Y = Math.round((y - top) * scale), W = Math.round(w * scale), H = Math.round(h * scale);
    const data = ctx.getImageData(X, Y, W, H).data;
    const at = (px, py) => Array.from(data.slice((py * W + px) * 4, (py * W + px) * 4 + 3));
    const inset = Math.min(Math.round(3 * scale), Math.floor(W / 2), Math.floor(H / 2));
    const fill = at(inset, inset);
    const far = at(W - 1 - inset, H - 1 - inset);
    let box = null, ink = null, inkDistance = 0;
    for (let py = Math.round(2 * scale); py < H - Math.round(2 * scale); py++) {
      for (let px = Math.round(2 * scale); px < W - Math.round(2 * scale); px++) {
        const c = at(px, py);
        const d = Math.abs(c[0] - fill[0]) + Math.abs(c[1] - fill[1]) + Math.abs(c[2] - fill[2]);
        if (d <= 60) continue;
        box = box ? { l: Math.min(box.l, px), r: Math.max(box.r, px), t: Math.min(box.t, py), b: Math.max(box.b, py) } : { l: px, r: px, t: py, b: py };
        if (d > inkDistance) { inkDistance = d; ink = c; }
      }
    }
    return { scale, fill, far, ink, box: box && { l: box.l / scale, r: (box.r + 1) / scale, t: box.t / scale, b: (box.b + 1) / scale } };
  });`;

// Compares the rows in view on the tiled body canvas with the same band of the same book drawn
// straight through the painter (past tiling, scheduling and scrolling): the rows that differ.
const ROWS_IN_VIEW = `
  const [rowHeight] = arguments;
  const canvas = document.querySelector('[data-testid="ladder-body-canvas"]');
  const scroll = document.querySelector('[data-ladder-scroll]');
  const match = /translateY\\(([-\\d.]+)px\\)/.exec(canvas.style.transform);
  const top = match ? Number(match[1]) : 0;
  const tileHeight = parseFloat(canvas.style.height);
  const scale = canvas.width / parseFloat(canvas.style.width);
  const view = { scrollTop: scroll.scrollTop, tileTop: top, tileHeight };
  if (top > scroll.scrollTop || top + tileHeight < scroll.scrollTop + scroll.clientHeight) return { ...view, covers: false };
  const y = Math.floor((scroll.scrollTop - top) * scale);
  const h = Math.min(canvas.height - y, Math.ceil(scroll.clientHeight * scale));
  const shown = canvas.getContext('2d').getImageData(0, y, canvas.width, h).data;
  const wanted = window.__QX_LADDER_SHEET__.reference(top, tileHeight, scale).getContext('2d').getImageData(0, y, canvas.width, h).data;
  const wrong = new Set();
  for (let i = 0; i < shown.length; i += 4) {
    let d = 0;
    for (let k = 0; k < 4; k++) d += Math.abs(shown[i + k] - wanted[i + k]);
    if (d > 24) wrong.add(Math.floor((top + (y + Math.floor(i / 4 / canvas.width)) / scale) / rowHeight));
  }
  return { ...view, covers: true, wrongRows: [...wrong].sort((a, b) => a - b) };`;

const nextFrames = (session) =>
  session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));');

const rgb = (hex) => {
  const n = parseInt(hex.replace('#', '').slice(0, 6), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
};
const blend = (hex, bgHex, alpha) => rgb(hex).map((c, i) => Math.round(c * alpha + rgb(bgHex)[i] * (1 - alpha)));
const near = (seen, want, tolerance, what) =>
  assert.ok(seen.every((c, i) => Math.abs(c - want[i]) <= tolerance), `${what}: saw rgb(${seen}) for rgb(${want})`);

async function startRun({ replay }) {
  const fake = await startFakeExchange(
    { lifetimeMs: 400000, credentials: { appKey: APP_KEY, session: TOKEN }, markets: [], faults: [], stream: { replay: { file: replay, intervalMs: 4 } } },
    { withCa: true, requestLog: true },
  );
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  const run = await startWatchedKelvarin();
  const { session } = run;
  await session.waitFor(`return window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.settings !== undefined && ${dataHook} !== undefined;`);
  await acceptTerms(session);
  await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings('global.undockMode', false);`);
  return {
    fake, run, session,
    async stop() {
      try {
        await run.stop();
      } finally {
        await fake.stop();
      }
    },
  };
}

describe('the price ladder', () => {
  let current;
  before(async () => {
    current = await startRun({ replay: TENNIS.file });
    await current.session.command('POST', '/window/rect', { width: 900, height: 720 }).catch(() => undefined);
  });
  after(async () => {
    await current?.stop();
  });

  for (const look of ['dark', 'bright']) {
    for (const dpr of [1, 2]) {
      test(`a fixed book paints each cell in the ${look} palette at pixel ratio ${dpr}`, async () => {
        const { session } = current;
        await session.execute(`location.hash = '#/ladder-sheet?look=${look}&dpr=${dpr}';`);
        const state = await session.waitFor(`
          const node = document.querySelector('[data-testid="ladder-sheet-state"]');
          const canvas = document.querySelector('[data-testid="ladder-body-canvas"]');
          const scroll = document.querySelector('[data-ladder-scroll]');
          if (!node || !canvas || canvas.width === 0 || !scroll || scroll.scrollTop === 0) return false;
          const state = JSON.parse(node.textContent);
          return state.look === '${look}' && state.dpr === ${dpr} && canvas.width === Math.round(parseFloat(canvas.style.width) * ${dpr}) && state;`,
        { timeoutMs: 30000 });
        const { palette: p, rowHeight: h } = state;
        const column = (key) => state.columns.find((c) => c.key === key);
        const cell = (price, key) => {
          const index = state.prices.indexOf(price);
          assert.ok(index >= 0, `${price} is a ladder price`);
          const c = column(key);
          return { x: c.x, y: index * h, w: c.width, h, price, key };
        };
        const empty = (hex) => (p.emptyIsAlpha ? blend(hex, p.bg, 0.5) : rgb(hex));
        const checks = [
          [cell(1.98, 'lay'), rgb(p.layCell), '120'],
          [cell(1.92, 'lay'), empty(p.layEmpty), null],
          [cell(2.16, 'lay'), rgb(p.bg), null],
          [cell(2.02, 'back'), rgb(p.backCell), '200'],
          [cell(2.16, 'back'), empty(p.backEmpty), null],
          [cell(1.92, 'back'), rgb(p.bg), null],
          [cell(1.99, 'center'), rgb(p.lastTradedBg), '1.99'],
          [cell(2.14, 'center'), rgb(p.centerBg), '2.14'],
          [cell(1.9, 'center'), rgb('#ef4444'), null],
          [cell(2.2, 'traded'), rgb(p.countdownBg), '3'],
          [cell(1.99, 'traded'), rgb(p.tradedBar), '400'],
          [cell(2.16, 'pnl'), rgb(p.bg), 'loss'],
          [cell(1.92, 'pnl'), rgb(p.bg), 'profit'],
        ];
        const seen = await session.execute(MEASURE, ['body', checks.map(([c]) => c)]);
        checks.forEach(([c, want, text], i) => {
          const got = seen[i];
          near(got.fill, want, 2, `${look} ${dpr}x: the fill of ${c.key} at ${c.price}`);
          if (text === null) {
            assert.equal(got.box, null, `${c.key} at ${c.price} holds no text`);
            return;
          }
          assert.ok(got.box, `${c.key} at ${c.price} holds text`);
          // The box is measured from the cell's top left corner.
          const middle = (got.box.l + got.box.r) / 2;
          assert.ok(Math.abs(middle - c.w / 2) <= 2.5, `${c.key} at ${c.price} is centred: ${middle} of ${c.w}`);
          // Digits sit on the baseline, 0.375 × 12 px below the row's middle.
          const baseline = h / 2 + 0.375 * 12;
          assert.ok(Math.abs(got.box.b - baseline) <= 1.5, `${c.key} at ${c.price}: text bottom ${got.box.b} on baseline ${baseline}`);
          // Three digits are wider than two: 120 is not shortened to 12.
          if (text.length === 3 && /^\d+$/.test(text)) assert.ok(got.box.r - got.box.l >= 14, `${c.key} at ${c.price} shows three digits`);
          if (text === 'profit') near(got.ink, rgb(p.pnlPos), 90, 'profit text');
          if (text === 'loss') near(got.ink, rgb(p.pnlNeg), 90, 'loss text');
        });
        // Own unmatched back bet: the price cell split on its diagonal, back colour top left.
        const [unmatched] = await session.execute(MEASURE, ['body', [cell(2.1, 'center')]]);
        near(unmatched.fill, rgb(p.sideBackHex), 2, 'the unmatched cell\'s side corner');
        near(unmatched.far, rgb(p.unmatchedHex), 2, 'the unmatched cell\'s own corner');
        // Trade history: the newest trade at 1.99 came down from 2, a bar at the column's right edge.
        const history = column('history');
        const [bar] = await session.execute(MEASURE, ['body', [{ x: history.x + history.width - 3, y: state.prices.indexOf(1.99) * h, w: 2, h }]]);
        near(bar.fill ?? [], rgb(p.histDownHex || '#4ADE80'), 2, 'the newest history bar');
        // Header: weight of money 40 % lay, 60 % back.
        const lay = column('lay');
        const header = await session.execute(MEASURE, ['header', [{ x: lay.x, y: 0, w: lay.width, h }, { x: column('center').x, y: 0, w: column('center').width, h }]]);
        near(header[0].fill, rgb(p.layWom), 2, 'the lay weight-of-money bar');
        near(header[0].far, rgb(p.headerBg), 2, 'the header past the bar');
        near(header[1].fill, rgb(p.centerBg), 2, 'the header price cell');
        if (dpr === 1) await captureWindow(session, `ladder-sheet-${look}`, { minColours: 12 });
      });
    }
  }

  test('the rows in view are painted after a centre, a scroll, a wheel and a return to the ladder', async () => {
    const { session } = current;
    const sheet = (centre) => `#/ladder-sheet?look=dark&dpr=1&centre=${centre}`;
    const open = async (centre) => {
      await session.execute(`location.hash = '#/'; location.hash = arguments[0];`, [sheet(centre)]);
      return session.waitFor(`
        const node = document.querySelector('[data-testid="ladder-sheet-state"]');
        const canvas = document.querySelector('[data-testid="ladder-body-canvas"]');
        return !!node && !!canvas && canvas.width > 0 && !!window.__QX_LADDER_SHEET__ && JSON.parse(node.textContent);`, { timeoutMs: 30000 });
    };
    const state = await open('asked');
    const h = state.rowHeight;
    const scroller = () => session.execute(`const s = document.querySelector('[data-ladder-scroll]'); return { top: s.scrollTop, height: s.clientHeight };`);
    // The centre lies between the best prices, 1.98 and 2: its row sits in the middle of the view.
    const view = await scroller();
    const centred = Math.round(state.prices.indexOf(1.99) * h - (view.height - h) / 2);
    await session.waitFor(`return Math.abs(document.querySelector('[data-ladder-scroll]').scrollTop - arguments[0]) <= 1;`, { args: [centred] });
    const cases = [
      ['after a centre', async () => undefined, centred],
      ['after a scroll far down the ladder', (top) => session.execute(`document.querySelector('[data-ladder-scroll]').scrollTop = arguments[0];`, [top]), 6000],
      ['after a scroll within the drawn tile', (top) => session.execute(`document.querySelector('[data-ladder-scroll]').scrollTop = arguments[0];`, [top]), 5800],
      ['after a scroll back to the top', (top) => session.execute(`document.querySelector('[data-ladder-scroll]').scrollTop = arguments[0];`, [top]), 0],
      ['after a scroll back near the centre', (top) => session.execute(`document.querySelector('[data-ladder-scroll]').scrollTop = arguments[0];`, [top]), 3000],
    ];
    for (const [what, move, top] of cases) {
      await move(top);
      await nextFrames(session);
      const seen = await session.execute(ROWS_IN_VIEW, [h]);
      assert.equal(Math.round(seen.scrollTop), top, `${what}: the offset`);
      assert.ok(seen.covers, `${what}: the drawn tile covers the view: ${JSON.stringify(seen)}`);
      assert.deepEqual(seen.wrongRows, [], `${what}: rows drawn wrong or not at all`);
    }
    // A real wheel over the ladder, as a trader scrolls.
    const box = await session.execute(`const r = document.querySelector('[data-ladder-scroll]').getBoundingClientRect(); return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };`);
    const before = (await scroller()).top;
    await session.command('POST', '/actions', {
      actions: [{ type: 'wheel', id: 'wheel', actions: [{ type: 'scroll', x: box.x, y: box.y, deltaX: 0, deltaY: 900, duration: 200, origin: 'viewport' }] }],
    });
    await session.waitFor(`return document.querySelector('[data-ladder-scroll]').scrollTop > arguments[0] + 400;`, { args: [before] });
    // The wheel's smooth scroll has ended once the offset holds for ten frames.
    await session.executeAsync(`const done = arguments[0]; const s = document.querySelector('[data-ladder-scroll]');
      let last = s.scrollTop, still = 0;
      const look = () => { if (s.scrollTop === last) still += 1; else { still = 0; last = s.scrollTop; } if (still >= 10) done(true); else requestAnimationFrame(look); };
      requestAnimationFrame(look);`);
    await nextFrames(session);
    const wheeled = await session.execute(ROWS_IN_VIEW, [h]);
    assert.ok(wheeled.covers && wheeled.wrongRows.length === 0, `after a wheel: ${JSON.stringify(wheeled)}`);
    await captureWindow(session, 'ladder-sheet-scrolled', { minColours: 12 });
    // Leaving and coming back within ten minutes: the ladder shows the rows it showed, not the top.
    const left = (await scroller()).top;
    await open('first');
    await nextFrames(session);
    const back = await session.execute(ROWS_IN_VIEW, [h]);
    assert.equal(back.scrollTop, left, 'the remembered offset is restored');
    assert.ok(back.covers && back.wrongRows.length === 0, `after the return: ${JSON.stringify(back)}`);
  });

  test('rows whose money changes are drawn again, in view at once and out of view when scrolled to', async () => {
    const { session } = current;
    await session.execute(`location.hash = '#/'; location.hash = '#/ladder-sheet?look=dark&dpr=1';`);
    const state = await session.waitFor(`
      const node = document.querySelector('[data-testid="ladder-sheet-state"]');
      const canvas = document.querySelector('[data-testid="ladder-body-canvas"]');
      const scroll = document.querySelector('[data-ladder-scroll]');
      return !!node && !!canvas && canvas.width > 0 && !!scroll && scroll.scrollTop > 0 && !!window.__QX_LADDER_SHEET__ && JSON.parse(node.textContent);`, { timeoutMs: 30000 });
    const h = state.rowHeight;
    const level = (lay, back) => ({ lay, back, traded: 0 });
    const view = await session.execute(`const s = document.querySelector('[data-ladder-scroll]'); return { top: s.scrollTop, height: s.clientHeight };`);
    // Above the view but inside the drawn tile, changed while unseen.
    const above = state.prices[Math.floor(view.top / h) - 12];
    // In view: the best lay grows, a back level empties, a new lay level appears.
    await session.execute(`window.__QX_LADDER_SHEET__.changeBook(arguments[0]);`,
      [{ '1.98': level(777, 0), '2.04': level(0, 0), '1.94': level(55, 0), [String(above)]: level(0, 4321) }]);
    const inView = await session.waitFor(`const seen = (() => { ${ROWS_IN_VIEW} })(); return seen.covers && seen.wrongRows.length === 0 && seen;`, { args: [h] })
      .catch(async () => session.execute(ROWS_IN_VIEW, [h]));
    assert.ok(inView.covers && inView.wrongRows.length === 0, `the changed rows in view: ${JSON.stringify(inView)}`);
    await session.execute(`document.querySelector('[data-ladder-scroll]').scrollTop = arguments[0];`, [state.prices.indexOf(above) * h - 40]);
    await nextFrames(session);
    const scrolled = await session.execute(ROWS_IN_VIEW, [h]);
    assert.ok(scrolled.covers, `the drawn tile covers the view: ${JSON.stringify(scrolled)}`);
    assert.deepEqual(scrolled.wrongRows, [], 'rows changed out of view are drawn when scrolled to');
  });

  test('a live ladder follows the tennis replay', async () => {
    const { session, fake } = current;
    const row = await session.execute(`return ${sessionHook}.loopbackJurisdiction('https://127.0.0.1:${fake.ready.httpsPort}', { appKey: '${APP_KEY}' });`);
    await session.execute(
      `${sessionHook}.updateCoreState({ exchangeToken: '${TOKEN}', vendorClientId: 'fake-vendor-client-id', appKey: '${APP_KEY}', exchange: arguments[0] });`,
      [{ ...row, streamPort: String(fake.ready.streamPort) }],
    );
    await session.waitFor(`return ${sessionHook}.core().isLoggedIn;`);
    await session.execute(`${dataHook}.openEmpty('${TENNIS.marketId}'); location.hash = '#/ladder-live';`);
    const painted = await session.waitFor(`
      const canvases = [...document.querySelectorAll('[data-testid="ladder-body-canvas"]')];
      const headers = [...document.querySelectorAll('[data-testid="ladder-header-canvas"]')];
      if (canvases.length !== 2 || canvases.some((c) => c.width === 0)) return false;
      if (headers.length !== 2) return false;
      const tops = [...document.querySelectorAll('[data-ladder-scroll]')].map((s) => s.scrollTop);
      return tops.every((top) => top > 0) && tops;`, { timeoutMs: 60000 });
    assert.equal(painted.length, 2);
    // Once both books hold money, the trader centres the ladders; the replay moves on meanwhile.
    await session.waitFor(`return [...document.querySelectorAll('[data-testid="ladder-header-canvas"]')].length === 2;`);
    await new Promise((done) => setTimeout(done, 3000));
    const before = await session.execute(`return [...document.querySelectorAll('[data-ladder-scroll]')].map((s) => s.scrollTop);`);
    const button = await session.command('POST', '/element', { using: 'css selector', value: '[data-testid="ladder-live-centre"]' });
    await session.command('POST', `/element/${Object.values(button)[0]}/click`, {});
    // Centred on the traded prices, each ladder's price column shows prices near its last trade.
    await session.waitFor(`const tops = [...document.querySelectorAll('[data-ladder-scroll]')].map((s) => s.scrollTop);
      return tops.some((top, i) => top !== arguments[0][i]);`, { args: [before] });
    await new Promise((done) => setTimeout(done, 1500));
    const shot = await captureWindow(session, 'ladder-live-tennis', { minColours: 16 });
    assert.ok(shot.colours >= 16);
  });
});
