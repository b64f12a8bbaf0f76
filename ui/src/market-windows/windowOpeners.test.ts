import { describe, expect, it } from 'vitest';
import { marketIdFromLabel, toLabel } from '../utils/markets';
import { createWindowOpeners, ladderCountFor } from './windowOpeners';
import { overlayStoredSettings } from './windowSettings';
import type { OpenWindowOptions } from './openWindow';
import type { WindowShell } from './windowShell';

const runners = [1, 2, 3, 4].map((n) => ({ selectionId: n, sortPriority: n, runnerName: `R${n}` }));
const settingsWith = (marketGlobal: Record<string, unknown> = {}, rest: Record<string, unknown> = {}) =>
  overlayStoredSettings(undefined, { marketGlobal, ...rest });

describe('market window labels', () => {
  // Market ids of the exchange's own recordings.
  it.each(['1.126235656', '1.128126331', '1.161613698', '1.177596575', '1.197931750', '1.200806927', '1.125818641', '2.5043'])(
    '%s round-trips through its label', (id) => {
      for (const view of [':::marketView', ':::marketCharts', ':::matrix', '::::47972']) {
        expect(marketIdFromLabel(`${toLabel(id)}${view}`)).toBe(id);
      }
    },
  );
});

describe('ladders a market window opens with', () => {
  it.each([
    ['the setting', {}, null, { runners }, 3],
    ['the setting when unset', { maxLaddersOpen: 0 }, null, { runners }, 3],
    ['the valid ids of a stored order', {}, [9, 1, 8, 2, 3], { runners }, 3],
    ['a stored order of a market without runners', {}, [9, 1], {}, 2],
    ['capped at the runners', { maxLaddersOpen: 8 }, null, { runners }, 4],
    ['at least one', {}, [9], { runners }, 1],
  ])('%s', (_name, marketGlobal, stored, market, expected) => {
    expect(ladderCountFor(market, settingsWith({ maxLaddersOpen: 3, ...marketGlobal }), stored)).toBe(expected);
  });

  it('a preset of the sport and type decides before a stored order', () => {
    const marketPresets = { enabled: true, bySport: { 1: { MATCH_ODDS: { runners: [{ sortPriority: 2 }, { sortPriority: 4 }] } } } };
    const market = { runners, eventType: { id: 1 }, description: { marketType: 'MATCH_ODDS' } };
    expect(ladderCountFor(market, settingsWith({}, { marketPresets }), [1, 2, 3])).toBe(2);
  });
});

function openers(stored: Record<string, unknown> = {}, open: string[] = ['main']) {
  const calls: Array<[string, OpenWindowOptions]> = [];
  const emitted: unknown[] = [];
  const shell: WindowShell = {
    labels: async () => open,
    focus: async () => undefined,
    currentMonitor: async () => null,
    create: async () => undefined,
    handle: (label) => ({ label, close: async () => undefined }),
  };
  const made = createWindowOpeners({
    openWindow: async (label, options) => {
      calls.push([label, options]);
      return shell.handle(label);
    },
    shell,
    readStored: (key) => stored[key] ?? null,
    settings: (base) => overlayStoredSettings(base, null),
    emit: async (event, payload) => void emitted.push([event, payload]),
  });
  return { ...made, calls, emitted };
}

const market = {
  marketId: '1.5', marketName: 'Match Odds', event: { id: '8', name: 'Nadal v Federer' }, eventType: { id: '2' },
  competition: { name: 'Wimbledon' },
  runners: [{ selectionId: 20, sortPriority: 2, runnerName: 'Federer' }, { selectionId: 10, sortPriority: 1, runnerName: 'Nadal' }],
};

describe('window openers', () => {
  it('a market view window is as wide as its ladders and the panels it opens with', async () => {
    const o = openers();
    const settings = { global: {}, marketGlobal: { dynamicLadderWidth: false, ladderRowWidth: 3, openMatrixOnOpen: true, matrixPanelWidth: 320 } };
    await o.openMarketViewWindow({ settings, market });
    expect(o.calls).toEqual([['1_5:::marketView', {
      title: 'Nadal v Federer - Match Odds', width: (288 + 6) * 2 + 4 + 8 + 334, sortInWindowOnOpen: true, alwaysOnTop: false,
    }]]);
  });

  it('a dynamic market window takes the stored per-ladder width', async () => {
    const o = openers({ marketDynamicLadderRunnerWidth: 250 });
    await o.openMarketViewWindow({ settings: { global: {}, marketGlobal: { dynamicLadderWidth: true, openMatrixOnOpen: false } }, market });
    expect(o.calls[0]![1].width).toBe(250 * 2 + 4 + 8);
  });

  it('a stored charts size below the minimum is ignored', async () => {
    const o = openers({ marketChartsWindowSize: { width: 100, height: 600 } });
    await o.openMarketChartsWindow({ settings: { global: { sortInWindowOnOpen: false }, marketGlobal: {} }, market, selectionId: 10 });
    expect(o.calls[0]).toEqual(['1_5:::marketCharts', {
      url: 'index.html/#/marketCharts?runner=10', title: 'Nadal v Federer - Match Odds - Charts', width: 980, height: undefined,
      sortInWindowOnOpen: false,
    }]);
  });

  it('an open charts window is asked for the runner instead', async () => {
    const o = openers({}, ['main', '1_5:::marketCharts']);
    await o.openMarketChartsWindow({ market, selectionId: 10, chartTime: null });
    expect(o.calls).toEqual([]);
    expect(o.emitted).toEqual([['charts-set-runner', { marketId: '1.5', selectionId: '10', time: null }]]);
  });

  it('the matrix window carries the two players in runner order', async () => {
    const o = openers();
    await o.openMatrixWindow({ market });
    expect(o.calls[0]![1]).toMatchObject({
      url: 'index.html/#/matrix?market=1.5&event=8&mo=1&comp=Wimbledon&r1id=10&r1name=Nadal&r2id=20&r2name=Federer',
      title: 'Nadal v Federer - Matrix', width: 460,
    });
    await o.openMatrixWindow({ market: { marketId: '1.6' } });
    expect(o.calls).toHaveLength(1);
  });

  it('a single-runner ladder window is the width table\'s window width', async () => {
    const o = openers();
    await o.openSingleLadderWindow({ settings: { global: {}, marketGlobal: { ladderRowWidth: 6 } }, market, runner: market.runners[1]! });
    expect(o.calls[0]).toEqual(['1_5::::10', { title: 'Nadal v Federer - Match Odds - Nadal', width: 401, sortInWindowOnOpen: true }]);
  });

  it('focuses only a market view window that exists', async () => {
    expect(await openers({}, ['main', '1_5:::marketView']).focusMarketViewWindow(market)).toBe(true);
    expect(await openers().focusMarketViewWindow(market)).toBe(false);
    expect(await openers().focusMarketViewWindow({})).toBe(false);
  });
});
