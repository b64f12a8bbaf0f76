import type { BetActions, BetToPlace, MarketDefinitions, OrderBet } from './createBetActions';
import type { BetOutcome, Report } from './outcome';

export const LADDER_SOURCE = 'ladder';

export interface TriggerRequest {
  readonly marketId: string;
  readonly selectionId: number | string;
  readonly parentRef: string;
  readonly parentSide: string;
  readonly parentPlacedPrice: number;
  readonly size: number;
  readonly side: string;
  readonly type: 'stop_loss' | 'tick_offset' | 'fill_kill';
  readonly tickDistance: number;
  readonly hedge: boolean;
  readonly orderType: string;
  readonly persistenceType: string;
  readonly betDelay: number;
  readonly betDelayModels?: readonly string[];
  readonly placement: {
    readonly betId: string | null;
    readonly sizeMatched: number;
    readonly avgPriceMatched: number;
    readonly orderStatus: string | null;
  };
}

export interface ReplacedParent {
  readonly oldBetId: string;
  readonly oldParentRef?: string;
  readonly newBetId?: string;
  readonly newParentRef?: string;
  readonly newPlacedPrice?: number;
}

/** What the bet service tells the trigger engine; the engine knows the bet service only as `BetActions`. */
export interface TriggerSink {
  create(request: TriggerRequest): unknown;
  notifyReplaceStart(parent: { oldBetId: string; oldParentRef?: string }): void;
  handleParentReplaced(parent: ReplacedParent): unknown;
}

const opposite = (side: string) => (String(side).toUpperCase() === 'BACK' ? 'LAY' : 'BACK');
const whole = (value: unknown, empty: number) => {
  const parsed = Number.parseInt(String(value ?? ''), 10);
  return Number.isFinite(parsed) ? parsed : empty;
};
const numberOr = (value: unknown, fallback: number) => {
  const parsed = Number(value);
  return value !== undefined && value !== null && value !== '' && Number.isFinite(parsed) ? parsed : fallback;
};

/** The triggers a ladder placement arms, from the market's controls and the placement's first report. */
export function triggersOfPlacement(
  bet: BetToPlace,
  definitions: MarketDefinitions,
  parentRef: string,
  report: Report,
): TriggerRequest[] {
  const first = (report.instructionReports as readonly Report[] | undefined)?.[0];
  const common = {
    marketId: bet.marketId,
    selectionId: bet.selectionId,
    parentRef,
    parentSide: String(bet.side).toUpperCase(),
    parentPlacedPrice: Number(bet.price),
    size: numberOr(bet.amount, numberOr(bet.size, 0)),
    orderType: String(definitions.orderType ?? bet.orderType ?? 'LIMIT').toUpperCase(),
    persistenceType: String(definitions.persistenceType ?? bet.persistenceType ?? 'LAPSE').toUpperCase(),
    betDelay: numberOr(definitions.betDelay, 0),
    betDelayModels: definitions.betDelayModels,
    placement: {
      betId: first?.betId === undefined || first.betId === null ? null : String(first.betId),
      sizeMatched: numberOr(first?.sizeMatched, 0),
      avgPriceMatched: numberOr(first?.averagePriceMatched, 0),
      orderStatus: typeof first?.orderStatus === 'string' ? first.orderStatus : null,
    },
  };
  const hedge = definitions.hedge === true;
  const out: TriggerRequest[] = [];
  if (definitions.stopLoss?.on) {
    out.push({ ...common, type: 'stop_loss', side: opposite(bet.side), tickDistance: whole(definitions.stopLoss.value, 1), hedge });
  }
  if (definitions.tickOffset?.on) {
    out.push({ ...common, type: 'tick_offset', side: opposite(bet.side), tickDistance: whole(definitions.tickOffset.value, 1), hedge });
  }
  if (definitions.fillKill?.on) {
    out.push({ ...common, type: 'fill_kill', side: common.parentSide, tickDistance: whole(definitions.fillKill.value, 0), hedge: false });
  }
  return out;
}

const reportsOf = (outcome: BetOutcome): readonly Report[] => {
  const report = outcome.status === 'unknown' ? undefined : outcome.report;
  const list = report?.instructionReports;
  return Array.isArray(list) ? (list as Report[]) : [];
};

const text = (value: unknown) => (value === undefined || value === null || value === '' ? undefined : String(value));

/**
 * Each bet's trigger parent after a replacement: moved to the new order where its instruction
 * succeeded, kept as it was otherwise, so no trigger stays waiting for a replacement that ended.
 */
export function replacedParents(bets: readonly OrderBet[], outcome: BetOutcome, newPrice: number | string): ReplacedParent[] {
  const reports = reportsOf(outcome);
  return bets.map((bet, index) => {
    const oldBetId = String(bet.betId);
    const oldParentRef = bet.customerOrderRef;
    const report =
      reports.find((entry) => text((entry.cancelInstructionReport as Report | undefined)?.instruction &&
        ((entry.cancelInstructionReport as Report).instruction as Report).betId) === oldBetId) ?? reports[index];
    if (outcome.status !== 'success' || report?.status !== 'SUCCESS') {
      return { oldBetId, oldParentRef, newBetId: oldBetId, newParentRef: oldParentRef };
    }
    const cancel = report.cancelInstructionReport as Report | undefined;
    const place = report.placeInstructionReport as Report | undefined;
    const placed = place?.instruction as Report | undefined;
    const limit = placed?.limitOrder as Report | undefined;
    return {
      oldBetId: text((cancel?.instruction as Report | undefined)?.betId) ?? oldBetId,
      oldParentRef,
      newBetId: text(place?.betId),
      newParentRef: text(placed?.customerOrderRef) ?? oldParentRef,
      newPlacedPrice: numberOr(limit?.price, Number(newPrice)),
    };
  });
}

/** The public bet service: the core actions, arming triggers on ladder placements and following replaced parents. */
export function withTriggerEngine(core: BetActions, engine: TriggerSink): BetActions {
  return Object.freeze({
    ...core,
    async placeBet(bet, definitions = {}, soundSettings, options = {}) {
      const outcome = await core.placeBet(bet, definitions, soundSettings, options);
      const source = options.source ?? LADDER_SOURCE;
      if (outcome.status === 'success' && source === LADDER_SOURCE && outcome.customerOrderRef) {
        for (const request of triggersOfPlacement(bet, definitions, outcome.customerOrderRef, outcome.report)) engine.create(request);
      }
      return outcome;
    },
    async replaceBet(request, definitions) {
      for (const bet of request.bets ?? []) engine.notifyReplaceStart({ oldBetId: String(bet.betId), oldParentRef: bet.customerOrderRef });
      const outcome = await core.replaceBet(request, definitions);
      for (const parent of replacedParents(request.bets ?? [], outcome, request.newPrice)) engine.handleParentReplaced(parent);
      return outcome;
    },
  } satisfies BetActions);
}
