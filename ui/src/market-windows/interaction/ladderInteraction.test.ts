import { describe, expect, it, vi } from 'vitest';
import type { BetOutcome, OrderBet, PendingBet } from '../../orders';
import { createLadderInteraction, type HitCell, type InteractionSettings, type LadderInteractionDeps, type LiveMarket } from './ladderInteraction';
import { STAKE_NOT_POSITIVE_TEXT } from './stakeRules';

const SETTINGS: InteractionSettings = {
  placeBetOnClick: 'clickUp', dragToReprice: true, centerLadderOnColumnClick: true, invertedColorsInLadder: false, showBetsOnOddCell: true,
  placeBetOnMarketSuspended: false, confirmBetModal: false, cancelUnmatchedOnTrade: true, includeExchangeCommission: true,
};
const bet = (price: number, over: Partial<OrderBet> = {}) =>
  ({ betId: `b${price}`, price, sizeRemaining: 2, side: 'BACK', customerOrderRef: `ref${price}`, ...over }) as OrderBet;
const trigger = (over: Partial<PendingBet>) => ({ id: 't1', type: 'stop_loss', status: 'WAITING_MATCH', parentRef: 'ref2', ...over }) as PendingBet;

function setup(over: { settings?: Partial<InteractionSettings>; status?: string; bets?: OrderBet[]; triggers?: PendingBet[]; stake?: number; position?: { exposure: number; net: number }; hedge?: boolean } = {}) {
  let clock = 1000;
  const market: LiveMarket = {
    marketId: '1.5', status: over.status ?? 'OPEN',
    runners: [{ selectionId: '11', status: 'ACTIVE', highest: { lay: 2.02 }, lowest: { back: 2.04 } }],
  };
  const bets = over.bets ?? [];
  const triggers = over.triggers ?? [];
  let cancelAnswer: (status: 'success' | 'failure') => void = () => undefined;
  const betService = {
    placeBet: vi.fn(async (..._args: unknown[]): Promise<BetOutcome> => ({ status: 'success', report: {} })),
    cancelBet: vi.fn(() => new Promise<BetOutcome>((resolve) => {
      cancelAnswer = (status) => resolve(status === 'success' ? { status, report: {} } : { status, error: 'refused' });
    })),
    replaceBet: vi.fn(async (..._args: unknown[]): Promise<BetOutcome> => ({ status: 'success', report: {} })),
    placeMarketSuspendedBet: vi.fn(() => []),
  };
  const deps: LadderInteractionDeps = {
    marketId: '1.5', selectionId: '11', windowId: 'main', inMainWindow: true,
    settings: () => ({ ...SETTINGS, ...over.settings }),
    market: () => market,
    stake: () => ({ stakeValue: over.stake ?? 5, stakePlan: 'stake', netActivated: false, tradeNet: 0 }),
    controls: () => ({ hedge: over.hedge ?? true }),
    position: () => over.position ?? { exposure: 0, net: 0 },
    unmatchedBets: (price) => bets.filter((b) => price === null || Number((b as { price?: number }).price) === price),
    closeCancelBets: () => bets,
    triggersAt: (price) => triggers.filter((t) => t.targetPrice === price),
    triggersOfParent: (ref) => triggers.filter((t) => t.parentRef === ref),
    betService,
    engine: { cancel: vi.fn(), updatePrice: vi.fn() },
    soundSettings: () => ({}),
    showError: vi.fn(),
    confirmBet: vi.fn(),
    centre: vi.fn(),
    repaint: vi.fn(),
    publishHover: vi.fn(),
    diagnostic: vi.fn(),
    now: () => clock,
  };
  const ladder = createLadderInteraction(deps);
  const cell = (columnKey: HitCell['columnKey'], rowIndex: number, price: number): HitCell => ({ columnKey, rowIndex, price });
  const clickAt = (hit: HitCell, scrollTop = 0) => {
    ladder.onPress(hit, scrollTop, 10, hit.rowIndex * 20, 0);
    ladder.onRelease(hit, scrollTop, 0);
    ladder.onClick(hit, scrollTop);
  };
  return { ladder, deps, betService, cell, clickAt, answerCancel: (s: 'success' | 'failure') => cancelAnswer(s), tick: (ms: number) => (clock += ms) };
}

describe('placing from the ladder', () => {
  it('a back click places one back bet at the row price with the selected stake', () => {
    const { clickAt, cell, betService, deps } = setup();
    clickAt(cell('back', 10, 2.5));
    expect(betService.placeBet).toHaveBeenCalledTimes(1);
    expect(betService.placeBet.mock.calls[0]![0]).toMatchObject({ side: 'back', size: 5, price: 2.5, selectionId: '11', marketId: '1.5', bestBack: 2.02, bestLay: 2.04 });
    expect(deps.diagnostic).toHaveBeenCalledWith('up-back', expect.anything(), expect.anything());
  });

  it('click-down places on the press and the release and click add nothing', () => {
    const { clickAt, cell, betService } = setup({ settings: { placeBetOnClick: 'clickDown' } });
    clickAt(cell('lay', 10, 3));
    expect(betService.placeBet).toHaveBeenCalledTimes(1);
    expect(betService.placeBet.mock.calls[0]![0]).toMatchObject({ side: 'lay', price: 3 });
  });

  it('a stake of 0 is refused with a message and nothing is sent', () => {
    const { clickAt, cell, betService, deps } = setup({ stake: 0 });
    clickAt(cell('back', 10, 2.5));
    expect(betService.placeBet).not.toHaveBeenCalled();
    expect(deps.showError).toHaveBeenCalledWith(STAKE_NOT_POSITIVE_TEXT);
  });

  it('a suspended market refuses placements and closes, and still cancels', () => {
    const { clickAt, cell, betService, deps } = setup({ status: 'SUSPENDED', bets: [bet(2)], position: { exposure: 4, net: 2 } });
    clickAt(cell('back', 10, 2.5));
    clickAt(cell('pnl', 10, 2.5));
    expect(betService.placeBet).not.toHaveBeenCalled();
    expect(deps.confirmBet).not.toHaveBeenCalled();
    clickAt(cell('center', 12, 2));
    expect(betService.cancelBet).toHaveBeenCalledTimes(1);
  });

  it('a suspended market with the setting on hands the bet to the deferred placement', () => {
    const { clickAt, cell, betService } = setup({ status: 'SUSPENDED', settings: { placeBetOnMarketSuspended: true } });
    clickAt(cell('back', 10, 2.5));
    expect(betService.placeMarketSuspendedBet).toHaveBeenCalledWith({ side: 'back', size: 5, price: 2.5, selectionId: '11', marketId: '1.5' });
    expect(betService.placeBet).not.toHaveBeenCalled();
  });

  it('the confirm dialog takes the bet instead when it is on', () => {
    const { clickAt, cell, betService, deps } = setup({ settings: { confirmBetModal: true } });
    clickAt(cell('back', 10, 2.5));
    expect(betService.placeBet).not.toHaveBeenCalled();
    expect(deps.confirmBet).toHaveBeenCalledWith(expect.objectContaining({ side: 'back', price: 2.5, amount: 5 }));
  });
});

describe('cancelling', () => {
  it('cancels the bets at the price and their triggers only after the exchange confirmed', async () => {
    const waiting = trigger({ id: 'w', status: 'WAITING_MATCH' });
    const watching = trigger({ id: 'x', status: 'WATCHING' });
    const { clickAt, cell, betService, deps, answerCancel } = setup({ bets: [bet(2)], triggers: [waiting, watching] });
    clickAt(cell('center', 12, 2));
    expect(betService.cancelBet).toHaveBeenCalledWith({ bets: [expect.objectContaining({ betId: 'b2' })], marketId: '1.5' });
    expect(deps.engine.cancel).not.toHaveBeenCalled();
    answerCancel('success');
    await vi.waitFor(() => expect(deps.engine.cancel).toHaveBeenCalledWith('w'));
    expect(deps.engine.cancel).not.toHaveBeenCalledWith('x');
    expect(deps.centre).not.toHaveBeenCalled();
  });

  it('keeps the triggers when the cancel is refused', async () => {
    const { clickAt, cell, deps, answerCancel } = setup({ bets: [bet(2)], triggers: [trigger({})] });
    clickAt(cell('center', 12, 2));
    answerCancel('failure');
    await Promise.resolve();
    await Promise.resolve();
    expect(deps.engine.cancel).not.toHaveBeenCalled();
  });

  it('a price cell with nothing to cancel centres the ladder', () => {
    const { clickAt, cell, deps } = setup();
    clickAt(cell('center', 12, 2));
    expect(deps.centre).toHaveBeenCalledTimes(1);
  });
});

describe('closing the position', () => {
  it('sends one closing order at the clicked price', () => {
    const { clickAt, cell, betService } = setup({ position: { exposure: 10, net: 4 } });
    clickAt(cell('pnl', 10, 2.5));
    expect(betService.placeBet).toHaveBeenCalledTimes(1);
    expect(betService.placeBet.mock.calls[0]).toEqual([
      expect.objectContaining({ side: 'LAY', size: 4, price: 2.5 }), expect.anything(), expect.anything(), { source: 'pnl' },
    ]);
  });

  it.each([true, false])('a second close while one is in flight is refused (cancel unmatched on trade %s)', async (cancelUnmatchedOnTrade) => {
    const { clickAt, cell, betService } = setup({ position: { exposure: 10, net: 4 }, settings: { cancelUnmatchedOnTrade } });
    clickAt(cell('pnl', 10, 2.5));
    clickAt(cell('pnl', 10, 2.5));
    expect(betService.placeBet).toHaveBeenCalledTimes(1);
    await vi.waitFor(() => {
      clickAt(cell('pnl', 10, 2.5));
      expect(betService.placeBet).toHaveBeenCalledTimes(2);
    });
  });

  it('cancels the runner’s unmatched bets first when told to', () => {
    const { clickAt, cell, betService } = setup({ position: { exposure: 10, net: 4 }, bets: [bet(3)] });
    clickAt(cell('pnl', 10, 2.5));
    expect(betService.cancelBet).toHaveBeenCalledTimes(1);
  });

  it('no exposure under hedge says so', () => {
    const { clickAt, cell, deps, betService } = setup({ position: { exposure: 0, net: 1 } });
    clickAt(cell('pnl', 10, 2.5));
    expect(deps.showError).toHaveBeenCalledWith('No exposure to hedge');
    expect(betService.placeBet).not.toHaveBeenCalled();
  });
});

describe('dragging a resting bet', () => {
  const drop = { selectionId: '11', marketId: '1.5', windowId: 'main' };

  it('3 rows up replaces it at the new price, and the release after the drop does nothing', () => {
    const { ladder, cell, betService, tick } = setup({ bets: [bet(2)] });
    const from = cell('center', 12, 2);
    expect(ladder.onPress(from, 0, 10, 240, 0)).toBe('drag-armed');
    expect(ladder.onDragMove(10, 238)).toBe(false);
    expect(ladder.onDragMove(10, 180)).toBe(true);
    ladder.onDragRelease({ ...drop, price: 2.06 });
    ladder.onRelease(cell('back', 9, 2.06), 0, 0);
    ladder.onClick(cell('center', 9, 2.06), 0);
    expect(betService.replaceBet).toHaveBeenCalledWith(expect.objectContaining({ bets: [expect.objectContaining({ betId: 'b2' })], newPrice: 2.06 }), expect.anything());
    expect(betService.cancelBet).not.toHaveBeenCalled();
    tick(301);
    ladder.onClick(cell('center', 9, 2.06), 0);
    expect(betService.cancelBet).not.toHaveBeenCalled();
  });

  it('a press released within 4 px cancels instead of moving', () => {
    const { ladder, cell, betService } = setup({ bets: [bet(2)] });
    const at = cell('center', 12, 2);
    ladder.onPress(at, 0, 10, 240, 0);
    ladder.onDragMove(13, 242);
    ladder.onDragRelease({ ...drop, price: 2 });
    ladder.onRelease(at, 0, 0);
    ladder.onClick(at, 0);
    expect(betService.replaceBet).not.toHaveBeenCalled();
    expect(betService.cancelBet).toHaveBeenCalledTimes(1);
  });

  it('Escape ends the drag and the release that follows neither places nor cancels', () => {
    const { ladder, cell, betService } = setup({ bets: [bet(2)] });
    const at = cell('center', 12, 2);
    ladder.onPress(at, 0, 10, 240, 0);
    ladder.onDragMove(10, 180);
    ladder.onDragEscape();
    ladder.onDragRelease({ ...drop, price: 2.06 });
    ladder.onRelease(at, 0, 0);
    ladder.onClick(at, 0);
    expect(betService.replaceBet).not.toHaveBeenCalled();
    expect(betService.cancelBet).not.toHaveBeenCalled();
  });

  it('onto another runner in the main window shows the runner-move error and sends nothing', () => {
    const { ladder, cell, betService, deps } = setup({ bets: [bet(2)] });
    ladder.onPress(cell('center', 12, 2), 0, 10, 240, 0);
    ladder.onDragMove(10, 180);
    ladder.onDragRelease({ ...drop, selectionId: '12', price: 2.06 });
    expect(deps.showError).toHaveBeenCalledWith("You can't move bet from runner 11 to runner 12");
    expect(betService.replaceBet).not.toHaveBeenCalled();
  });

  it('triggers alone move with the engine', () => {
    const { ladder, cell, deps } = setup({ triggers: [trigger({ id: 't9', targetPrice: 2 })] });
    ladder.onPress(cell('center', 12, 2), 0, 10, 240, 0);
    ladder.onDragMove(10, 180);
    ladder.onDragRelease({ ...drop, price: 2.1 });
    expect(deps.engine.updatePrice).toHaveBeenCalledWith('t9', 2.1);
  });
});

describe('hover', () => {
  it('a side cell hovers its odd and side, flipped when inverted; others clear', () => {
    const plain = setup();
    expect(plain.ladder.hoverOf(plain.cell('back', 1, 2))).toEqual({ odd: 2, side: 'back' });
    expect(plain.ladder.hoverOf(plain.cell('center', 1, 2))).toEqual({ odd: null, side: null });
    const inverted = setup({ settings: { invertedColorsInLadder: true } });
    expect(inverted.ladder.hoverOf(inverted.cell('back', 1, 2))).toEqual({ odd: 2, side: 'lay' });
  });
});
