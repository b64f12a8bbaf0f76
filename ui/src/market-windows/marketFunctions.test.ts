import { describe, expect, it } from 'vitest';
import { createMarketFunctions, recordStatsWindow, type MarketFunctionsDeps } from './marketFunctions';
import { createOpenMarkets, type LiveMarket } from './openMarkets';

const market = (n: number, extra: Partial<LiveMarket> = {}): LiveMarket => ({ marketId: `1.${n}`, event: { id: `e${n}` }, ...extra });
const viewLabel = (id: string) => `${id.replace('.', '_')}:::marketView`;

function setup({ undock = true, windows = ['main'], fails = '' }: { undock?: boolean; windows?: string[]; fails?: string } = {}) {
  const open = createOpenMarkets();
  const labels = new Set(windows);
  const record: string[] = [];
  let clock = 1_000_000;
  const deps: MarketFunctionsDeps = {
    open,
    service: () => ({
      openMarketById: async (m) => {
        if (fails) throw new Error(fails);
        return { ...m, status: 'OPEN' } as LiveMarket;
      },
    }),
    undockMode: () => undock,
    labels: async () => [...labels],
    closeWindow: async (label) => {
      record.push(`close ${label}`);
      labels.delete(label);
    },
    emit: async (event, payload) => void record.push(`emit ${event} ${JSON.stringify(payload)}`),
    startLoading: (text) => void record.push(`loading ${text}`),
    stopLoading: () => void record.push('stop loading'),
    error: (text) => void record.push(`error ${text}`),
    clearSearch: () => undefined,
    logout: (reason) => void record.push(`logout ${reason}`),
    log: (event, detail) => void record.push(`log ${event} ${detail}`),
    now: () => clock,
  };
  const functions = createMarketFunctions(deps);
  return { open, labels, record, functions, tick: (ms: number) => (clock += ms) };
}

async function openTen(s: ReturnType<typeof setup>, withWindows = true) {
  for (let n = 1; n <= 10; n += 1) {
    await s.functions.openMarket(market(n));
    if (withWindows) s.labels.add(viewLabel(`1.${n}`));
  }
}

describe('opening markets', () => {
  it('refuses the eleventh market with the cap text and leaves no current market', async () => {
    const s = setup();
    await openTen(s);
    s.tick(9000);
    expect(await s.functions.openMarket(market(11))).toBeUndefined();
    expect(s.record.at(-1)).toBe('error You can only have 10 markets open at the same time.');
    expect(s.open.ids()).toHaveLength(10);
    expect(s.open.current()).toBeNull();
  });

  it.each([
    ['one of the ten is CLOSED', false, (s: ReturnType<typeof setup>) => s.open.setMarket('1.3', market(3, { status: 'closed' }))],
    ['a window went without its close event', true, (s: ReturnType<typeof setup>) => s.labels.delete(viewLabel('1.4'))],
  ])('opens an eleventh when %s', async (_name, undock, change) => {
    const s = setup({ undock });
    await openTen(s);
    s.tick(9000);
    change(s);
    expect(await s.functions.openMarket(market(11))).toMatchObject({ marketId: '1.11' });
  });

  it('a market opened under 8 s ago counts at the cap though its window is not listed yet', async () => {
    const s = setup();
    await openTen(s, false);
    s.tick(7000);
    expect(await s.functions.openMarket(market(11))).toBeUndefined();
    s.tick(2000);
    // Older than 8 s and still without a window: stale, so room is made.
    expect(await s.functions.openMarket(market(11))).toBeDefined();
    expect(s.open.ids()).toEqual(['1.11']);
  });

  it('opening an open market only makes it current, even at the cap', async () => {
    const s = setup();
    await openTen(s);
    s.open.setCurrent(null);
    expect(await s.functions.openMarket(market(2))).toMatchObject({ marketId: '1.2' });
    expect(s.open.current()).toBe('1.2');
  });

  it('keeps only ids in undock mode and the live state too without it', async () => {
    const docked = setup({ undock: false });
    await docked.functions.openMarket(market(1));
    expect(docked.open.market('1.1')).toMatchObject({ status: 'OPEN' });
    const undocked = setup();
    await undocked.functions.openMarket(market(1));
    expect([undocked.open.ids(), undocked.open.market('1.1')]).toEqual([['1.1'], undefined]);
    expect(undocked.record).toEqual(['loading Opening market...', 'stop loading']);
  });

  it('a session error logs the user out once with its reason', async () => {
    const s = setup({ fails: 'HTTP|400 INVALID_SESSION_INFORMATION' });
    expect(await s.functions.openMarket(market(1))).toBeUndefined();
    expect(s.record).toEqual([
      'loading Opening market...',
      'error error HTTP|400 INVALID_SESSION_INFORMATION',
      'log logout-trigger at=open-market matched=INVALID_SESSION_INFORMATION err=HTTP|400 INVALID_SESSION_INFORMATION',
      'logout open-market-401',
      'stop loading',
    ]);
  });
});

describe('replacing markets', () => {
  it('puts the new market in the old one\'s place and makes it current', async () => {
    const s = setup({ undock: false });
    await s.functions.openMarket(market(1));
    await s.functions.openMarket(market(2));
    await s.functions.replaceMarket(market(5), market(1));
    expect([s.open.ids(), s.open.current(), s.open.markets().map((m) => m.marketId)]).toEqual([['1.5', '1.2'], '1.5', ['1.5', '1.2']]);
    await s.functions.replaceMarket(market(6), market(9));
    expect(s.open.ids()).toEqual(['1.5', '1.2']);
  });

  it('does nothing without a market service', async () => {
    const s = setup();
    const functions = createMarketFunctions({ ...({} as MarketFunctionsDeps), open: s.open, service: () => null });
    expect(await functions.openMarket(market(1))).toBeUndefined();
    await functions.closeMarket(market(1));
    expect(s.open.ids()).toEqual([]);
  });
});

describe('closing markets', () => {
  it('releases the guards, closes every window of the market and the event stats window with the last market', async () => {
    const s = setup({ undock: false, windows: ['main', '1_1:::marketView', '1_1:::marketCharts', '1_1::::55', '1_10:::marketView', 'radar-7'] });
    await s.functions.openMarket(market(1, { event: { id: 'e7' } }));
    await s.functions.openMarket(market(2, { event: { id: 'e7' } }));
    recordStatsWindow(' e7 ', 'radar-7');
    await s.functions.closeMarket(market(2, { event: { id: 'e7' } }));
    expect(s.labels.has('radar-7')).toBe(true);
    await s.functions.closeMarket(market(1, { event: { id: 'e7' } }));
    expect(s.record.filter((line) => line.startsWith('close') || line.startsWith('emit'))).toEqual([
      'emit close-guard-release {"labelPrefix":"1_2:::"}',
      'emit close-guard-release {"labelPrefix":"1_1:::"}',
      'close 1_1:::marketView', 'close 1_1:::marketCharts', 'close 1_1::::55', 'close radar-7',
    ]);
    expect(s.open.ids()).toEqual([]);
  });

  it('a market view window that closed takes its child windows with it, not its own', async () => {
    const s = setup({ windows: ['main', '1_1:::marketView', '1_1:::matrix'] });
    await s.functions.openMarket(market(1));
    await s.functions.marketWindowClosed('1.1');
    expect(s.record.filter((line) => line.startsWith('close'))).toEqual(['close 1_1:::matrix']);
    expect(s.open.ids()).toEqual([]);
  });
});

describe('watching the market view windows', () => {
  it('backfills from the windows and drops a vanished one on the second round that finds it missing', async () => {
    const s = setup({ windows: ['main', '1_1:::marketView', '1_2:::marketView', '1_2:::marketCharts'] });
    await s.functions.backfill();
    expect(s.open.ids()).toEqual(['1.1', '1.2']);
    s.labels.delete('1_1:::marketView');
    await s.functions.reconcileOpenWindows();
    s.tick(15_000);
    await s.functions.reconcileOpenWindows();
    expect(s.open.ids()).toEqual(['1.1', '1.2']);
    s.tick(15_000);
    await s.functions.reconcileOpenWindows();
    expect(s.open.ids()).toEqual(['1.2']);
  });

  it('a failed window creation forgets the market', async () => {
    const s = setup();
    await s.functions.openMarket(market(1));
    s.functions.windowCreateFailed('1.1');
    expect(s.open.ids()).toEqual([]);
  });
});
