import { describe, expect, it, vi } from 'vitest';
import { createTicks } from '../../market-data';
import type { BetOutcome } from '../actions/outcome';
import type { TriggerRequest } from '../actions/withTriggerEngine';
import { createPendingBetEngine, TRIGGER_SOURCE, type EngineBetActions } from './pendingBetEngine';
import { pillColour } from './pillColours';
import { createTriggerFeed } from './streamFeed';

// A hand-moved clock: timers fire only when the test moves time.
function manualClock() {
  let time = 0;
  let seq = 0;
  const timers = new Map<number, { at: number; run: () => void }>();
  return {
    now: () => time,
    setTimer: (run: () => void, ms: number) => {
      seq += 1;
      timers.set(seq, { at: time + ms, run });
      return seq;
    },
    clearTimer: (id: unknown) => void timers.delete(id as number),
    async advance(ms: number) {
      const end = time + ms;
      for (;;) {
        const next = [...timers.entries()].filter(([, t]) => t.at <= end).sort(([, a], [, b]) => a.at - b.at)[0];
        if (!next) break;
        timers.delete(next[0]);
        time = next[1].at;
        next[1].run();
        await Promise.resolve();
        await Promise.resolve();
      }
      time = end;
    },
  };
}

const settled = async () => {
  for (let i = 0; i < 5; i += 1) await Promise.resolve();
};

function setup(outcome: BetOutcome = { status: 'success', report: {} }, readBook?: Parameters<typeof createPendingBetEngine>[0]['readBook']) {
  const clock = manualClock();
  let n = 0;
  const engine = createPendingBetEngine({ ticks: createTicks(), ...clock, newId: () => `t${(n += 1)}`, readBook });
  const placeBet = vi.fn(async (..._args: Parameters<EngineBetActions['placeBet']>) => outcome);
  const cancelBet = vi.fn(async (..._args: Parameters<EngineBetActions['cancelBet']>) => outcome);
  engine.setBetService({ placeBet, cancelBet });
  engine.setSettings({ settings: { sound: { active: false } } });
  return { engine, clock, placeBet, cancelBet };
}

const request = (extra: Partial<TriggerRequest>): TriggerRequest => ({
  marketId: '1.5', selectionId: 11, parentRef: 'tr-parent', parentSide: 'BACK', parentPlacedPrice: 3.0, size: 10,
  side: 'LAY', type: 'stop_loss', tickDistance: 4, hedge: false, orderType: 'LIMIT', persistenceType: 'LAPSE', betDelay: 0,
  placement: { betId: null, sizeMatched: 0, avgPriceMatched: 0, orderStatus: null },
  ...extra,
});
const bound = (extra: Partial<TriggerRequest['placement']> = {}) => ({
  placement: { betId: '500', sizeMatched: 10, avgPriceMatched: 3.0, orderStatus: 'EXECUTION_COMPLETE', ...extra },
});
const order = (uo: Record<string, unknown>) => [{ id: '1.5', orc: [{ id: 11, uo: [{ id: '500', ...uo }] }] }];
const runner = (rc: Record<string, unknown>) => [{ id: '1.5', rc: [{ id: 11, ...rc }] }];

describe('targets', () => {
  it.each([
    ['back parent, stop loss 4 ticks above', { parentSide: 'BACK', type: 'stop_loss', tickDistance: 4 }, 3.2],
    ['lay parent, stop loss 4 ticks below', { parentSide: 'LAY', side: 'BACK', type: 'stop_loss', tickDistance: 4 }, 2.92],
    ['back parent, tick offset 6 ticks below', { parentSide: 'BACK', type: 'tick_offset', tickDistance: 6 }, 2.88],
    ['lay parent, tick offset 6 ticks above', { parentSide: 'LAY', side: 'BACK', type: 'tick_offset', tickDistance: 6 }, 3.3],
    ['fill-or-kill at the parent price', { type: 'fill_kill', side: 'BACK', tickDistance: 2 }, 3.0],
  ] as const)('%s', (_, extra, target) => {
    const { engine } = setup();
    const record = engine.create(request(extra));
    expect(record.targetPrice).toBe(target);
    expect(record._targetPriceKey).toBe(target.toFixed(2));
    expect(record.status).toBe('WAITING_PARENT');
  });
});

describe('stop loss', () => {
  it.each([
    ['ltp at the target lays at the best back price', { ltp: 3.2, atb: [[3.15, 5]] }, false, 3.15, 10],
    ['the best back price after the merge, not a removed far level', { ltp: 3.2, atb: [[10, 0], [3.2, 7]] }, false, 3.2, 10],
    ['with hedge: 10 × 3.0 / 3.2', { ltp: 3.2 }, true, 3.2, 9.38],
  ])('%s', async (_, change, hedge, price, size) => {
    const { engine, placeBet } = setup();
    const record = engine.create(request({ hedge, ...bound() }));
    expect(engine.store.get(record.id)?.status).toBe('WATCHING');
    engine.processMarketUpdate('1.5', runner(change));
    await settled();
    expect(placeBet).toHaveBeenCalledOnce();
    expect(placeBet).toHaveBeenCalledWith(
      expect.objectContaining({ side: 'LAY', price, size, amount: size, marketId: '1.5', selectionId: 11 }),
      expect.objectContaining({ orderType: 'LIMIT', persistenceType: 'LAPSE' }),
      { sound: { active: false } },
      { source: TRIGGER_SOURCE },
    );
    expect(engine.store.get(record.id)?.status).toBe('PLACED');
  });

  it('starts from the merged book: a delta naming a lower level still lays at the best back price', async () => {
    const { engine, placeBet } = setup(undefined, () => ({ atb: [[3.3, 5], [3.0, 0]], atl: [] }));
    engine.create(request(bound()));
    engine.processMarketUpdate('1.5', runner({ atb: [[3.2, 4]] }));
    await settled();
    expect(placeBet.mock.calls.map(([bet]) => bet.price)).toEqual([3.3]);
  });

  it('fires once, however many changes cross the target', async () => {
    const { engine, placeBet } = setup();
    engine.create(request(bound()));
    engine.processMarketUpdate('1.5', runner({ ltp: 3.25 }));
    engine.processMarketUpdate('1.5', runner({ ltp: 3.3 }));
    await settled();
    expect(placeBet).toHaveBeenCalledOnce();
  });

  it.each([
    ['below the target', { ltp: 3.15 }],
    ['only a removed level at a far price', { atb: [[10, 0]] }],
  ])('does not fire %s', async (_, change) => {
    const { engine, placeBet } = setup();
    engine.create(request(bound()));
    engine.processMarketUpdate('1.5', runner(change));
    await settled();
    expect(placeBet).not.toHaveBeenCalled();
  });

  it.each([
    ['refused', { status: 'failure', error: 'INSUFFICIENT_FUNDS' } as const, 'INSUFFICIENT_FUNDS'],
    ['of unknown outcome', { status: 'unknown', error: 'unknown' } as const, 'unknown'],
  ])('a %s closing order fails the trigger with its text', async (_, outcome, error) => {
    const { engine } = setup(outcome);
    const record = engine.create(request(bound()));
    engine.processMarketUpdate('1.5', runner({ ltp: 3.2 }));
    await settled();
    expect(engine.store.get(record.id)).toMatchObject({ status: 'FAILED', error });
  });

  it('a suspended market holds the stop', async () => {
    const { engine, placeBet } = setup();
    engine.create(request(bound()));
    engine.processMarketStatus('1.5', 'SUSPENDED');
    engine.processMarketUpdate('1.5', runner({ ltp: 3.4 }));
    await settled();
    expect(placeBet).not.toHaveBeenCalled();
  });
});

describe('tick offset', () => {
  it('each partial match of a lay at 3.0 places a back at 3.3 for the newly matched size', async () => {
    const { engine, placeBet } = setup();
    const record = engine.create(request({ parentSide: 'LAY', side: 'BACK', type: 'tick_offset', tickDistance: 6, placement: { betId: '500', sizeMatched: 0, avgPriceMatched: 0, orderStatus: 'EXECUTABLE' } }));
    expect(engine.store.get(record.id)?.status).toBe('WAITING_MATCH');
    engine.processOrderUpdate('1.5', order({ status: 'E', sm: 4, sr: 6, avp: 3.0 }));
    await settled();
    engine.processOrderUpdate('1.5', order({ status: 'E', sm: 7, sr: 3, avp: 3.0 }));
    await settled();
    engine.processOrderUpdate('1.5', order({ status: 'EC', sm: 10, sr: 0, avp: 3.0 }));
    await settled();
    expect(placeBet.mock.calls.map(([bet]) => [bet.side, bet.price, bet.size])).toEqual([
      ['BACK', 3.3, 4],
      ['BACK', 3.3, 3],
      ['BACK', 3.3, 3],
    ]);
    expect(engine.store.get(record.id)?.status).toBe('PLACED');
  });

  it('a refused follow-up gives its size back to hedge later', async () => {
    const { engine } = setup({ status: 'failure', error: 'INSUFFICIENT_FUNDS' });
    const record = engine.create(request({ type: 'tick_offset', tickDistance: 6, ...bound({ sizeMatched: 4, orderStatus: 'EXECUTABLE' }) }));
    await settled();
    expect(engine.store.get(record.id)?.parentSizeHedged).toBe(0);
  });
});

describe('fill-or-kill', () => {
  const fk = (placement: TriggerRequest['placement'], tickDistance = 2) =>
    request({ type: 'fill_kill', side: 'BACK', tickDistance, placement });
  const open = { betId: '500', sizeMatched: 0, avgPriceMatched: 0, orderStatus: 'EXECUTABLE' };

  it('cancels the parent after n × 1000 ms', async () => {
    const { engine, clock, cancelBet } = setup();
    const record = engine.create(fk(open));
    await clock.advance(1999);
    expect(cancelBet).not.toHaveBeenCalled();
    await clock.advance(1);
    await settled();
    expect(cancelBet).toHaveBeenCalledWith({ marketId: '1.5', bets: [{ betId: '500' }] });
    expect(engine.store.get(record.id)?.status).toBe('PLACED');
  });

  it.each([
    ['already fully matched in the placement report', { ...open, sizeMatched: 10, avgPriceMatched: 3, orderStatus: 'EXECUTION_COMPLETE' }],
  ])('of 0 seconds sends no cancel when %s', async (_, placement) => {
    const { engine, clock, cancelBet } = setup();
    const record = engine.create(fk(placement, 0));
    await clock.advance(0);
    await settled();
    expect(cancelBet).not.toHaveBeenCalled();
    expect(engine.store.get(record.id)?.status).toBe('CANCELLED');
  });

  it('a parent completed by the order stream before the timer is not cancelled', async () => {
    const { engine, clock, cancelBet } = setup();
    const record = engine.create(fk(open));
    engine.processOrderUpdate('1.5', order({ status: 'EC', sm: 10, sr: 0, avp: 3 }));
    await clock.advance(3000);
    expect(cancelBet).not.toHaveBeenCalled();
    expect(engine.store.get(record.id)?.status ?? 'removed').toMatch(/CANCELLED|removed/);
  });

  it('rechecks every 1000 ms for its parent and fails on the sixth miss', async () => {
    const { engine, clock } = setup();
    const record = engine.create(fk({ betId: null, sizeMatched: 0, avgPriceMatched: 0, orderStatus: null }, 1));
    await clock.advance(1000 + 4 * 1000);
    expect(engine.store.get(record.id)?.status).toBe('WAITING_PARENT');
    await clock.advance(1000);
    expect(engine.store.get(record.id)).toMatchObject({ status: 'FAILED', error: 'Fill-kill could not bind parent bet' });
  });

  it('a parent bound by its reference on the order stream is then cancelled', async () => {
    const { engine, clock, cancelBet } = setup();
    engine.create(fk({ betId: null, sizeMatched: 0, avgPriceMatched: 0, orderStatus: null }, 1));
    engine.processOrderUpdate('1.5', [{ id: '1.5', orc: [{ id: 11, uo: [{ id: '600', rfo: 'tr-parent', status: 'E', sm: 0, sr: 10 }] }] }]);
    await clock.advance(1000);
    await settled();
    expect(cancelBet).toHaveBeenCalledWith({ marketId: '1.5', bets: [{ betId: '600' }] });
  });

  it('a suspension holds the timer and reopening restarts it from the full delay', async () => {
    const { engine, clock, cancelBet } = setup();
    engine.create(fk(open));
    await clock.advance(1500);
    engine.processMarketStatus('1.5', 'SUSPENDED');
    await clock.advance(5000);
    engine.processMarketStatus('1.5', 'OPEN');
    await clock.advance(1999);
    expect(cancelBet).not.toHaveBeenCalled();
    await clock.advance(1);
    await settled();
    expect(cancelBet).toHaveBeenCalledOnce();
  });
});

describe('life of a record', () => {
  it('an ended record stays shown 100 ms, then is removed 3000 ms after it ended', async () => {
    const { engine, clock } = setup();
    const record = engine.create(request(bound()));
    expect(engine.getForRow('1.5', 11, 3.2)).toHaveLength(1);
    engine.cancel(record.id);
    expect(engine.getForRow('1.5', 11, 3.2)).toHaveLength(1);
    await clock.advance(100);
    expect(engine.getForRow('1.5', 11, 3.2)).toHaveLength(0);
    expect(engine.store.get(record.id)?.status).toBe('CANCELLED');
    await clock.advance(2900);
    expect(engine.store.get(record.id)).toBeUndefined();
  });

  it.each([
    ['a back stop loss dragged below the parent sits one tick above it', 'stop_loss', 2.5, 3.05, 1],
    ['a back stop loss dragged to 3.33 snaps to 3.35', 'stop_loss', 3.33, 3.35, 7],
    ['a fill-or-kill stays at the parent', 'fill_kill', 4, 3.0, 0],
  ] as const)('%s', (_, type, price, target, distance) => {
    const { engine } = setup();
    const record = engine.create(request({ type, side: type === 'fill_kill' ? 'BACK' : 'LAY' }));
    expect(engine.updatePrice(record.id, price)).toMatchObject({ targetPrice: target, tickDistance: distance });
  });

  it('order updates wait while the parent is replaced, then follow the new bet', async () => {
    const { engine, placeBet } = setup();
    const record = engine.create(request({ type: 'tick_offset', tickDistance: 6, placement: { betId: '500', sizeMatched: 0, avgPriceMatched: 0, orderStatus: 'EXECUTABLE' } }));
    engine.notifyReplaceStart({ oldBetId: '500', oldParentRef: 'tr-parent' });
    engine.processOrderUpdate('1.5', order({ status: 'E', sm: 2, sr: 8, avp: 3 }));
    await settled();
    expect(placeBet).not.toHaveBeenCalled();
    engine.handleParentReplaced({ oldBetId: '500', oldParentRef: 'tr-parent', newBetId: '501', newParentRef: 'tr-parent', newPlacedPrice: 3.1 });
    expect(engine.store.get(record.id)).toMatchObject({ parentBetId: '501', status: 'WAITING_MATCH', targetPrice: 2.92, awaitingReplacement: false });
  });

  it('a parent replaced by itself keeps its state', () => {
    const { engine } = setup();
    const record = engine.create(request(bound({ orderStatus: 'EXECUTABLE' })));
    engine.notifyReplaceStart({ oldBetId: '500', oldParentRef: 'tr-parent' });
    engine.handleParentReplaced({ oldBetId: '500', oldParentRef: 'tr-parent', newBetId: '500', newParentRef: 'tr-parent' });
    expect(engine.store.get(record.id)).toMatchObject({ status: 'WATCHING', awaitingReplacement: false, parentPrice: 3 });
  });

  it('a closed market cancels its triggers and a subscriber that throws does not stop the others', () => {
    const { engine } = setup();
    const seen = vi.fn();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    engine.subscribe(() => {
      throw new Error('view gone');
    });
    engine.subscribe(seen);
    const record = engine.create(request(bound()));
    engine.processMarketStatus('1.5', 'CLOSED');
    expect(engine.store.get(record.id)?.status).toBe('CANCELLED');
    expect(seen).toHaveBeenCalled();
    expect(errors).toHaveBeenCalledWith('[PB-ENGINE] subscriber error', expect.any(Error));
    errors.mockRestore();
  });

  it.each([
    ['stop_loss', 'WAITING_PARENT', 'bg-red-300'],
    ['tick_offset', 'WATCHING', 'bg-green-500'],
    ['fill_kill', 'TRIGGERED', 'bg-sky-600 animate-pulse'],
    ['suspended', 'WAITING_MATCH', 'bg-violet-400'],
    ['stop_loss', 'PLACED', null],
  ] as const)('pill of %s in %s', (type, status, colour) => expect(pillColour(type, status)).toBe(colour));
});

describe('stream feed', () => {
  const lines = [
    '{"op":"mcm","ct":"HEARTBEAT","clk":"1"}',
    '{"op":"ocm","oc":[{"id":"1.5","orc":[{"id":11,"uo":[{"id":"500","status":"E","sm":10,"sr":0,"avp":3}]}]}]}',
    '{"op":"mcm","mc":[{"id":"1.5","rc":[{"id":11,"ltp":3.2}]}]}',
    'not json',
  ];

  it('parses nothing while no trigger is held', () => {
    const { engine } = setup();
    const later = vi.fn();
    createTriggerFeed(engine, later)(lines);
    expect(later).not.toHaveBeenCalled();
  });

  it('hands order and market changes to the engine after the batch, skipping heartbeats and unreadable lines', async () => {
    const { engine, placeBet } = setup();
    const record = engine.create(request({ placement: { betId: '500', sizeMatched: 0, avgPriceMatched: 0, orderStatus: 'EXECUTABLE' } }));
    const queued: (() => void)[] = [];
    createTriggerFeed(engine, (run) => queued.push(run))(lines);
    expect(engine.store.get(record.id)?.status).toBe('WAITING_MATCH');
    expect(queued).toHaveLength(1);
    queued[0]?.();
    await settled();
    expect(placeBet).toHaveBeenCalledOnce();
    expect(engine.store.get(record.id)?.status).toBe('PLACED');
  });
});
