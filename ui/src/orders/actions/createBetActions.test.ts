import { describe, expect, it, vi } from 'vitest';
import type { BetRequests } from '../transport/makeBetRequests';
import { betTransportError } from '../transport/transportError';
import { createCancellingBets } from '../triggers/cancellingBets';
import { CANCEL_MARK_HOLD_MS, createBetActions, NO_ANSWER_TEXT, type BetActionsInputs } from './createBetActions';
import { createEventBus } from './eventBus';
import { withTriggerEngine, type TriggerSink } from './withTriggerEngine';

const soundOn = { sound: { active: true, onBetPlaced: { on: true, volume: 20 }, onBetCancelled: { on: true } } };
const success = (betId = '900', extra = {}) => ({ status: 'SUCCESS', instructionReports: [{ status: 'SUCCESS', betId, sizeMatched: 0, ...extra }] });

function setup(transport: Partial<BetRequests>, extra: Partial<BetActionsInputs> = {}) {
  const toast = { success: vi.fn(), error: vi.fn() };
  const startCountdown = vi.fn();
  const stopCountdown = vi.fn();
  const resetTimer = vi.fn();
  const soundService = { betIsPlaced: vi.fn(), betIsCancelled: vi.fn() };
  const eventBus = createEventBus();
  const busEvents: unknown[] = [];
  eventBus.subscribe('bet-placed', (payload) => busEvents.push(payload));
  const cancelling = createCancellingBets();
  const later: (() => void)[] = [];
  const actions = createBetActions({
    exchange: { hasLogoutTimer: true },
    makeBetRequests: () => transport as BetRequests,
    toast, startCountdown, stopCountdown, resetTimer, soundService, settings: soundOn, eventBus, cancelling,
    newRef: () => 'tr-aaaaaaaaaaaaaaaaaa',
    later: (run) => later.push(run),
    ...extra,
  });
  return { actions, toast, startCountdown, stopCountdown, resetTimer, soundService, busEvents, cancelling, later };
}

const bet = { side: 'BACK', price: 3.0, size: 10, selectionId: 11, marketId: '1.5', bestBack: 2.9, bestLay: 3.1 };
const delayed = { betDelay: 5, betDelayModels: ['PASSIVE'] };

describe('placeBet', () => {
  it.each([
    ['above the best back price on a passive market: no countdown', 3.0, false],
    ['at the best back price: the delay countdown', 2.9, true],
  ])('%s', async (_, price, counts) => {
    const { actions, startCountdown } = setup({ placeBet: async () => success() });
    await actions.placeBet({ ...bet, price }, delayed);
    expect(startCountdown).toHaveBeenCalledTimes(counts ? 1 : 0);
    if (counts) expect(startCountdown).toHaveBeenCalledWith(`1.5@@11@@${price}`, 5);
  });

  type Place = BetRequests['placeBet'];
  it.each<[string, Place, string, string[], boolean]>([
    ['success', async () => success(), 'success', [], true],
    ['the exchange refuses', async () => ({ status: 'FAILURE', errorCode: 'INSUFFICIENT_FUNDS', instructionReports: [{ status: 'FAILURE', errorCode: 'INSUFFICIENT_FUNDS' }] }), 'failure', ['INSUFFICIENT_FUNDS'], false],
    ['not sent', async () => Promise.reject(betTransportError('place', 'CONNECT|refused', 'pt')), 'failure', ['Falha de conexão — a aposta NÃO foi enviada. Pode tentar novamente.'], false],
    ['outcome unknown', async () => Promise.reject(betTransportError('place', 'AMBIGUOUS|timed out', 'pt')), 'unknown',
      ['Status da aposta desconhecido — NÃO foi reenviada. Verifique as apostas abertas antes de tentar de novo.'], false],
    ['no answer at all', async () => undefined, 'unknown', [], false],
  ])('%s: outcome %s, error toasts %j', async (_, placeBet, status, errors, played) => {
    const { actions, toast, soundService, busEvents, resetTimer, stopCountdown } = setup({ placeBet });
    const outcome = await actions.placeBet({ ...bet, price: 2.9 }, delayed);
    expect(outcome.status).toBe(status);
    expect(toast.error.mock.calls.map(([text]) => text)).toEqual(errors);
    expect(toast.success).not.toHaveBeenCalled();
    expect(soundService.betIsPlaced).toHaveBeenCalledTimes(played ? 1 : 0);
    expect(busEvents).toEqual(played ? [{ marketId: '1.5', selectionId: 11, betDelay: 5 }] : []);
    expect(resetTimer).toHaveBeenCalledOnce();
    expect(stopCountdown).toHaveBeenCalledTimes(status === 'success' || _ === 'no answer at all' ? 0 : 1);
  });

  it('sends the new reference, the amount as size and the sound settings the caller gives', async () => {
    const placeBet = vi.fn(async () => success());
    const { actions, soundService } = setup({ placeBet });
    const own = { sound: { active: true, onBetPlaced: { on: true, volume: 80 } } };
    await actions.placeBet({ ...bet, size: undefined, amount: 4 }, { persistenceType: 'PERSIST' }, own);
    expect(placeBet).toHaveBeenCalledWith(expect.objectContaining({ customerOrderRef: 'tr-aaaaaaaaaaaaaaaaaa', size: 4 }), { persistenceType: 'PERSIST' });
    expect(soundService.betIsPlaced).toHaveBeenCalledWith('', 80);
  });
});

describe('triggers of a placement', () => {
  const sink = () => ({ create: vi.fn(), notifyReplaceStart: vi.fn(), handleParentReplaced: vi.fn() }) satisfies TriggerSink;
  const definitions = { stopLoss: { on: true, value: 4 }, tickOffset: { on: true, value: '6' }, fillKill: { on: false, value: 0 }, hedge: true };

  it.each([
    ['ladder', 2],
    ['grid', 0],
    ['pending_bet_trigger', 0],
  ])('a %s placement arms %i triggers', async (source, count) => {
    const engine = sink();
    const { actions } = setup({ placeBet: async () => success('77', { sizeMatched: 2, averagePriceMatched: 3, orderStatus: 'EXECUTABLE' }) });
    await withTriggerEngine(actions, engine).placeBet(bet, definitions, undefined, { source });
    expect(engine.create).toHaveBeenCalledTimes(count);
    if (count === 0) return;
    expect(engine.create.mock.calls.map(([request]) => [request.type, request.side, request.tickDistance, request.hedge])).toEqual([
      ['stop_loss', 'LAY', 4, true],
      ['tick_offset', 'LAY', 6, true],
    ]);
    expect(engine.create.mock.calls[0]?.[0]).toMatchObject({
      parentRef: 'tr-aaaaaaaaaaaaaaaaaa', parentSide: 'BACK', parentPlacedPrice: 3, size: 10, orderType: 'LIMIT', persistenceType: 'LAPSE',
      placement: { betId: '77', sizeMatched: 2, avgPriceMatched: 3, orderStatus: 'EXECUTABLE' },
    });
  });

  it.each([
    ['refused', async () => ({ status: 'FAILURE', errorCode: 'X' })],
    ['unknown', async () => Promise.reject(betTransportError('place', 'AMBIGUOUS|x', 'pt'))],
  ])('a %s ladder placement arms nothing', async (_, placeBet) => {
    const engine = sink();
    const { actions } = setup({ placeBet });
    await withTriggerEngine(actions, engine).placeBet(bet, definitions);
    expect(engine.create).not.toHaveBeenCalled();
  });

  it('a fill-or-kill keeps the bet side and whole seconds', async () => {
    const engine = sink();
    const { actions } = setup({ placeBet: async () => ({ ...success(), _reconciled: true }) });
    await withTriggerEngine(actions, engine).placeBet(bet, { fillKill: { on: true, value: 'x' } });
    expect(engine.create.mock.calls[0]?.[0]).toMatchObject({ type: 'fill_kill', side: 'BACK', tickDistance: 0, hedge: false });
  });

  const replaceAnswer = (status: string, ok: boolean) => ({
    status,
    instructionReports: [
      ok
        ? { status: 'SUCCESS', cancelInstructionReport: { instruction: { betId: '1' } }, placeInstructionReport: { betId: '2', instruction: { limitOrder: { price: 3.5 } } } }
        : { status: 'FAILURE', errorCode: 'BET_TAKEN_OR_LAPSED' },
    ],
  });
  it.each([
    ['success', async () => replaceAnswer('SUCCESS', true), { oldBetId: '1', oldParentRef: 'tr-p', newBetId: '2', newParentRef: 'tr-p', newPlacedPrice: 3.5 }],
    ['processed with errors', async () => replaceAnswer('FAILURE', false), { oldBetId: '1', oldParentRef: 'tr-p', newBetId: '1', newParentRef: 'tr-p' }],
    ['no answer', async () => undefined, { oldBetId: '1', oldParentRef: 'tr-p', newBetId: '1', newParentRef: 'tr-p' }],
    ['a throw', async () => Promise.reject(new Error('plugin gone')), { oldBetId: '1', oldParentRef: 'tr-p', newBetId: '1', newParentRef: 'tr-p' }],
  ])('a replacement ending in %s ends the wait of the triggers', async (_, replaceBet, parent) => {
    const engine = sink();
    const { actions } = setup({ replaceBet });
    await withTriggerEngine(actions, engine).replaceBet({ bets: [{ betId: '1', customerOrderRef: 'tr-p', side: 'BACK', selectionId: 11 }], marketId: '1.5', newPrice: 3.5 });
    expect(engine.notifyReplaceStart).toHaveBeenCalledWith({ oldBetId: '1', oldParentRef: 'tr-p' });
    expect(engine.handleParentReplaced).toHaveBeenCalledWith(parent);
  });
});

describe('cancel, replace and update', () => {
  it('a full cancellation hides the bets until 1500 ms after success', async () => {
    const { actions, cancelling, later, soundService, toast } = setup({ cancelBet: async () => ({ result: { status: 'SUCCESS' } }) });
    const outcome = await actions.cancelBet({ bets: [{ betId: '5' }], marketId: '1.5' });
    expect(outcome.status).toBe('success');
    expect(cancelling.isCancelling('5')).toBe(true);
    expect(soundService.betIsCancelled).toHaveBeenCalledOnce();
    expect(toast.success).not.toHaveBeenCalled();
    expect(CANCEL_MARK_HOLD_MS).toBe(1500);
    later.forEach((run) => run());
    expect(cancelling.isCancelling('5')).toBe(false);
  });

  it.each([
    ['a partial cancellation marks nothing', async () => ({ result: { status: 'SUCCESS' } }), 2, 'success', []],
    ['a refused cancellation tells why', async () => ({ result: { status: 'FAILURE', instructionReports: [{ errorCode: 'BET_TAKEN_OR_LAPSED' }] } }), null, 'failure', ['BET_TAKEN_OR_LAPSED']],
    ['an unknown cancellation', async () => Promise.reject(betTransportError('cancel', 'AMBIGUOUS|x', 'pt')), null, 'unknown', ['Status do cancelamento desconhecido. Verifique as apostas abertas.']],
  ])('%s', async (_, cancelBet, sizeReduction, status, errors) => {
    const { actions, cancelling, toast } = setup({ cancelBet });
    const marks: string[][] = [];
    cancelling.subscribe(() => marks.push([...cancelling.getSnapshot()]));
    const outcome = await actions.cancelBet({ bets: [{ betId: '5' }], marketId: '1.5', sizeReduction });
    expect(outcome.status).toBe(status);
    expect(toast.error.mock.calls.map(([text]) => text)).toEqual(errors);
    if (sizeReduction !== null) expect(marks).toEqual([]);
    else expect(cancelling.isCancelling('5')).toBe(false);
  });

  it.each([
    ['success', async () => ({ status: 'SUCCESS' }), 'success', [], ['Bet moved to new persistence type']],
    ['refused', async () => ({ status: 'FAILURE', instructionReports: [{ errorCode: 'NO_ACTION_REQUIRED' }] }), 'failure', ['NO_ACTION_REQUIRED'], []],
    ['no answer', async () => undefined, 'unknown', [NO_ANSWER_TEXT], []],
  ])('updateBet %s', async (_, updateBet, status, errors, successes) => {
    const { actions, toast } = setup({ updateBet });
    const outcome = await actions.updateBet({ marketId: '1.5', bets: [{ betId: '5' }], newPersistenceType: 'PERSIST' });
    expect(outcome.status).toBe(status);
    expect(toast.error.mock.calls.map(([text]) => text)).toEqual(errors);
    expect(toast.success.mock.calls.map(([text]) => text)).toEqual(successes);
  });

  it('updateBet without a bet id is refused before anything is sent', async () => {
    const updateBet = vi.fn();
    const { actions, toast } = setup({ updateBet });
    expect((await actions.updateBet({ marketId: '1.5', bets: [{ betId: '' }], newPersistenceType: 'PERSIST' })).status).toBe('failure');
    expect(toast.error).toHaveBeenCalledWith('Missing parameters');
    expect(updateBet).not.toHaveBeenCalled();
  });

  it('a failed replacement stops its countdown and reads "Replace bet failed" without a code', async () => {
    const { actions, toast, startCountdown, stopCountdown } = setup({ replaceBet: async () => ({ status: 'FAILURE' }) });
    await actions.replaceBet({ bets: [{ betId: '1', side: 'BACK', selectionId: 11 }], marketId: '1.5', newPrice: 2.9, bestBack: 2.9 }, { betDelay: 3 });
    expect(startCountdown).toHaveBeenCalledWith('1.5@@11@@2.9', 3);
    expect(stopCountdown).toHaveBeenCalledWith('1.5@@11@@2.9');
    expect(toast.error).toHaveBeenCalledWith('Replace bet failed');
  });

  it('a suspended-market bet is a pending change and sends nothing', () => {
    const { actions } = setup({});
    expect(actions.placeMarketSuspendedBet({ marketId: '1.5', selectionId: 11, side: 'BACK', price: 3 })).toEqual([
      { id: '1.5', _pending_bet_instructions: [{ id: 11, _pending_bets: [{ _action: 'add', type: 'suspended', marketId: '1.5', selectionId: 11, side: 'BACK', price: 3 }] }] },
    ]);
  });
});
