import { playEventSound, type EventSoundService } from '../../sounds-builder/playEventSound';
import { createUid } from '../../utils';
import type { BetRequests, MarketOrderDefinitions } from '../transport/makeBetRequests';
import type { BetRef } from '../transport/requestBodies';
import { cancellingBets as defaultCancelling, type CancellingBets } from '../triggers/cancellingBets';
import { BET_PLACED_TOPIC, eventBus as defaultBus, type EventBus } from './eventBus';
import { failed, outcomeOfThrow, reportErrorCode, succeeded, unknown, type BetOutcome, type Report } from './outcome';
import { countdownKey, isPassiveBet } from './passive';

export const CANCEL_MARK_HOLD_MS = 1500;
export const NO_ANSWER_TEXT = 'No answer from the exchange — check your open bets.';

export interface MarketDefinitions extends MarketOrderDefinitions {
  readonly hedge?: boolean;
  readonly stopLoss?: { readonly on?: boolean; readonly value?: unknown };
  readonly tickOffset?: { readonly on?: boolean; readonly value?: unknown };
  readonly fillKill?: { readonly on?: boolean; readonly value?: unknown };
  readonly betDelay?: number;
  readonly betDelayModels?: readonly string[];
}

export interface BetToPlace {
  readonly side: string;
  readonly price: number | string;
  readonly size?: number | string;
  readonly amount?: number | string;
  readonly selectionId: number | string;
  readonly marketId: string;
  readonly handicap?: number | string;
  readonly countdownOnPrice?: number | string;
  readonly bestBack?: number | null;
  readonly bestLay?: number | null;
  readonly orderType?: string;
  readonly persistenceType?: string;
  readonly [key: string]: unknown;
}

export interface OrderBet extends BetRef {
  readonly selectionId?: number | string;
  readonly side?: string;
  readonly persistenceType?: string;
  readonly customerOrderRef?: string;
}

export interface PlaceOptions {
  readonly source?: string;
}

export interface BetActions {
  placeBet(bet: BetToPlace, definitions?: MarketDefinitions, soundSettings?: unknown, options?: PlaceOptions): Promise<BetOutcome>;
  cancelBet(request: { bets: readonly OrderBet[]; marketId: string; sizeReduction?: number | null }): Promise<BetOutcome>;
  replaceBet(
    request: { bets: readonly OrderBet[]; marketId: string; newPrice: number | string; bestBack?: number | null; bestLay?: number | null },
    definitions?: MarketDefinitions,
  ): Promise<BetOutcome>;
  updateBet(request: { marketId: string; bets: readonly OrderBet[]; newPersistenceType: string }): Promise<BetOutcome>;
  placeMarketSuspendedBet(bet: Readonly<Record<string, unknown>> & { marketId: string; selectionId: number | string }): unknown[];
}

export interface BetActionsInputs {
  readonly exchange: { readonly hasLogoutTimer?: boolean } | null | undefined;
  readonly makeBetRequests: () => BetRequests | undefined;
  readonly toast: { success(text: string): unknown; error(text: string): unknown };
  readonly startCountdown: (key: string, seconds: number) => void;
  readonly stopCountdown: (key: string) => void;
  readonly resetTimer: () => void;
  readonly soundService: EventSoundService | null | undefined;
  readonly settings: unknown;
  readonly eventBus?: EventBus;
  readonly cancelling?: CancellingBets;
  readonly newRef?: () => string;
  readonly later?: (run: () => void, ms: number) => void;
}

const hasSound = (value: unknown) => value !== null && typeof value === 'object' && 'sound' in value;
const statusOf = (report: Report | undefined) => report?.status;

/** The bet service of a logged-in window: every view acts on orders through it. */
export function createBetActions(inputs: BetActionsInputs): BetActions {
  const {
    exchange, toast, startCountdown, stopCountdown, resetTimer, soundService, settings,
    eventBus = defaultBus, cancelling = defaultCancelling, newRef = createUid,
    later = (run, ms) => void setTimeout(run, ms),
  } = inputs;
  const transport = inputs.makeBetRequests();
  const play = (event: string, own?: unknown) =>
    playEventSound({ event, settings: hasSound(own) ? own : settings, soundService });
  const noTransport = (): BetOutcome => {
    toast.error('Not logged in');
    return failed('Not logged in', { code: 'NO_SESSION' });
  };

  async function placeBet(
    bet: BetToPlace,
    definitions: MarketDefinitions = {},
    soundSettings?: unknown,
  ): Promise<BetOutcome> {
    const customerOrderRef = newRef();
    const key = countdownKey(bet.marketId, bet.selectionId, bet.countdownOnPrice ?? bet.price);
    const delay = Number(definitions.betDelay) || 0;
    const passive = isPassiveBet({
      ...bet,
      orderType: definitions.orderType ?? bet.orderType,
      persistenceType: definitions.persistenceType ?? bet.persistenceType,
      betDelayModels: definitions.betDelayModels,
    });
    const counting = !passive && delay > 0;
    try {
      if (!transport) return noTransport();
      if (counting) startCountdown(key, delay);
      const size = bet.size ?? bet.amount ?? 0;
      const report = await transport.placeBet({ ...bet, size, customerOrderRef }, definitions);
      if (statusOf(report) === 'FAILURE') {
        if (counting) stopCountdown(key);
        const code = reportErrorCode(report, 'FAILURE');
        toast.error(code);
        return { ...failed(code, { report }), customerOrderRef };
      }
      if (statusOf(report) === 'SUCCESS' && report) {
        play('onBetPlaced', soundSettings);
        eventBus.emit(BET_PLACED_TOPIC, { marketId: bet.marketId, selectionId: bet.selectionId, betDelay: delay });
        return succeeded(report, customerOrderRef);
      }
      return { ...unknown(), customerOrderRef };
    } catch (error) {
      if (counting) stopCountdown(key);
      const outcome = outcomeOfThrow(error);
      toast.error(outcome.error ?? '');
      return { ...outcome, customerOrderRef };
    } finally {
      if (exchange?.hasLogoutTimer) resetTimer();
    }
  }

  async function cancelBet({ bets, marketId, sizeReduction }: { bets: readonly OrderBet[]; marketId: string; sizeReduction?: number | null }) {
    if (!bets || bets.length === 0) return failed('No bets to cancel');
    if (!transport) return noTransport();
    const full = sizeReduction === undefined || sizeReduction === null;
    const ids = bets.map((bet) => bet.betId);
    if (full) cancelling.markCancelling(ids);
    try {
      const answer = await transport.cancelBet({ bets, marketId, sizeReduction });
      const result = answer.result as Report | undefined;
      if (statusOf(result) === 'SUCCESS' && result) {
        play('onBetCancelled');
        later(() => cancelling.unmarkCancelling(ids), CANCEL_MARK_HOLD_MS);
        return succeeded(result);
      }
      cancelling.unmarkCancelling(ids);
      const code = reportErrorCode(result, 'Cancel bet failed');
      toast.error(code);
      return failed(code, result ? { report: result } : {});
    } catch (error) {
      cancelling.unmarkCancelling(ids);
      const outcome = outcomeOfThrow(error);
      toast.error(outcome.error ?? '');
      return outcome;
    }
  }

  async function replaceBet(
    request: { bets: readonly OrderBet[]; marketId: string; newPrice: number | string; bestBack?: number | null; bestLay?: number | null },
    definitions: MarketDefinitions = {},
  ): Promise<BetOutcome> {
    const { bets, marketId, newPrice, bestBack, bestLay } = request;
    const first = bets?.[0];
    if (!first) return failed('No bets to replace');
    if (!transport) return noTransport();
    const key = countdownKey(marketId, first.selectionId, newPrice);
    const delay = Number(definitions.betDelay) || 0;
    const passive = isPassiveBet({
      side: String(first.side ?? ''),
      price: newPrice,
      bestBack,
      bestLay,
      orderType: definitions.orderType,
      persistenceType: first.persistenceType ?? definitions.persistenceType,
      betDelayModels: definitions.betDelayModels,
    });
    const counting = !passive && delay > 0;
    if (counting) startCountdown(key, delay);
    try {
      const report = await transport.replaceBet({ bets, marketId, newPrice });
      if (!report) {
        toast.error(NO_ANSWER_TEXT);
        return unknown(NO_ANSWER_TEXT);
      }
      const result = (report.result as Report | undefined) ?? report;
      if (statusOf(result) === 'SUCCESS') {
        play('onBetPlaced');
        return succeeded(result);
      }
      if (counting) stopCountdown(key);
      const code = reportErrorCode(result, 'Replace bet failed');
      toast.error(code);
      return failed(code, { report: result });
    } catch (error) {
      if (counting) stopCountdown(key);
      const message = error instanceof Error ? error.message : String(error);
      toast.error(message);
      return unknown(message);
    }
  }

  async function updateBet({ marketId, bets, newPersistenceType }: { marketId: string; bets: readonly OrderBet[]; newPersistenceType: string }) {
    if (!marketId || !bets?.[0]?.betId || !newPersistenceType) {
      toast.error('Missing parameters');
      return failed('Missing parameters');
    }
    if (!transport) return noTransport();
    try {
      const report = await transport.updateBet({ marketId, bets, newPersistenceType });
      if (!report) {
        toast.error(NO_ANSWER_TEXT);
        return unknown(NO_ANSWER_TEXT);
      }
      if (statusOf(report) === 'FAILURE') {
        const code = reportErrorCode(report, 'FAILURE');
        toast.error(code);
        return failed(code, { report });
      }
      if (statusOf(report) === 'SUCCESS') play('onBetPlaced');
      toast.success('Bet moved to new persistence type');
      return succeeded(report);
    } catch (error) {
      const message = error instanceof Error ? error.message : String(error);
      toast.error(message);
      return unknown(message);
    }
  }

  function placeMarketSuspendedBet(bet: Readonly<Record<string, unknown>> & { marketId: string; selectionId: number | string }) {
    return [
      {
        id: bet.marketId,
        _pending_bet_instructions: [{ id: bet.selectionId, _pending_bets: [{ _action: 'add', type: 'suspended', ...bet }] }],
      },
    ];
  }

  return Object.freeze({
    placeBet: (bet: BetToPlace, definitions?: MarketDefinitions, soundSettings?: unknown) => placeBet(bet, definitions, soundSettings),
    cancelBet,
    replaceBet,
    updateBet,
    placeMarketSuspendedBet,
  });
}
