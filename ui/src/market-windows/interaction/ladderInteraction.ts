// One ladder's mouse trading: presses, releases and clicks become placements, cancels, closes,
// centring and drags. The ladder hands in hit tests and live reads; this decides and acts.
import { bestPrices, type BetActions, type MarketDefinitions, type OrderBet, type PendingBet } from '../../orders';
import { dropOutcome, type DropTarget } from './dragRules';
import {
  CLICK_SUPPRESSION_MS, clickAction, isSideColumn, movedPastThreshold, placementSide, pressAction, releaseAction,
  type Cell, type PointerSettings, type PressRecord, type Side,
} from './pointerRules';
import { closingOrder, placementStake, type StakePlan } from './stakeRules';

export interface InteractionSettings extends PointerSettings {
  readonly placeBetOnMarketSuspended: boolean;
  readonly confirmBetModal: boolean;
  readonly cancelUnmatchedOnTrade: boolean;
  readonly includeExchangeCommission: boolean;
}

export interface LiveRunner {
  readonly selectionId: string;
  readonly status?: string;
  readonly highest?: { readonly lay?: number | null } | null;
  readonly lowest?: { readonly back?: number | null } | null;
  readonly [field: string]: unknown;
}

export interface LiveMarket {
  readonly marketId: string;
  readonly status?: string;
  readonly runners: readonly LiveRunner[];
  readonly [field: string]: unknown;
}

export interface HitCell extends Cell {
  readonly price: number | null;
}

export interface RunnerStake {
  readonly stakeValue: number;
  readonly stakePlan: StakePlan;
  readonly netActivated: boolean;
  readonly tradeNet: number;
}

export interface LadderInteractionDeps {
  readonly marketId: string;
  readonly selectionId: string;
  readonly windowId: string;
  readonly inMainWindow: boolean;
  settings(): InteractionSettings;
  /** The newest market from the live snapshot, read at the moment of the action. */
  market(): LiveMarket | null;
  stake(): RunnerStake;
  /** The market controls with the runner's stake plan, persistence and hedge laid over them. */
  controls(): MarketDefinitions & { readonly hedge?: boolean };
  position(): { exposure: number; net: number };
  /** Unmatched bets of this runner at a price (all prices when null), less those being cancelled. */
  unmatchedBets(price: number | null): readonly OrderBet[];
  /** Unmatched bets of every runner the close takes down with it. */
  closeCancelBets(): readonly OrderBet[];
  triggersAt(price: number): readonly PendingBet[];
  triggersOfParent(customerOrderRef: string): readonly PendingBet[];
  readonly betService: Pick<BetActions, 'placeBet' | 'cancelBet' | 'replaceBet' | 'placeMarketSuspendedBet'>;
  readonly engine: { cancel(id: string): unknown; updatePrice(id: string, price: number): unknown };
  soundSettings(): unknown;
  showError(text: string): void;
  confirmBet(request: { side: Side; price: number; amount: number; runner: LiveRunner; market: LiveMarket; definitions: MarketDefinitions }): void;
  centre(): void;
  repaint(): void;
  publishHover(hover: { odd: number | null; side: Side | null }): void;
  diagnostic(action: string, cell: HitCell | null, press: PressRecord | null): void;
  now(): number;
}

export interface DragState {
  readonly bets: readonly OrderBet[];
  readonly triggers: readonly PendingBet[];
  readonly price: number;
  readonly startX: number;
  readonly startY: number;
  readonly active: boolean;
}

const upper = (value: unknown) => String(value ?? '').toUpperCase();
const CLOSED = 'CLOSED';
const SUSPENDED = 'SUSPENDED';

export function createLadderInteraction(deps: LadderInteractionDeps) {
  let press: PressRecord | null = null;
  let drag: DragState | null = null;
  let suppressUntil = 0;
  let closing = false;

  const refusesTrading = (market: LiveMarket, settings: InteractionSettings) =>
    upper(market.status) === SUSPENDED && !settings.placeBetOnMarketSuspended;

  const liveRunner = () => {
    const market = deps.market();
    const runner = market?.runners.find((r) => String(r.selectionId) === deps.selectionId) ?? null;
    if (!market || !runner || upper(market.status) === CLOSED || upper(runner.status) === 'REMOVED') return null;
    return { market, runner };
  };

  const withCommission = (settings: InteractionSettings): MarketDefinitions => ({
    ...deps.controls(),
    confirmBetModal: settings.confirmBetModal,
    includeExchangeCommission: settings.includeExchangeCommission,
  });

  function placeAtPrice(column: Side, price: number) {
    const settings = deps.settings();
    const live = liveRunner();
    if (!live || refusesTrading(live.market, settings)) return;
    const side = placementSide(column, settings.invertedColorsInLadder);
    deps.publishHover({ odd: price, side });
    const stake = deps.stake();
    const definitions = { ...live.market, ...withCommission(settings) } as MarketDefinitions;
    if (settings.confirmBetModal) {
      deps.confirmBet({ side, price, amount: stake.stakeValue, runner: live.runner, market: live.market, definitions });
      deps.repaint();
      return;
    }
    const size = placementStake({ side, price, ...stake });
    if (!size.ok) {
      deps.showError(size.text);
      return;
    }
    const order = { side, size: size.stake, price, selectionId: deps.selectionId, marketId: deps.marketId };
    if (upper(live.market.status) === SUSPENDED) deps.betService.placeMarketSuspendedBet(order);
    else void deps.betService.placeBet({ ...order, ...bestPrices(live.runner) }, definitions, deps.soundSettings());
    deps.repaint();
  }

  /** Cancels the bets at a price, or else its triggers; answers whether anything was cancelled. */
  function cancelAtPrice(price: number): boolean {
    const bets = deps.unmatchedBets(price);
    const remaining = bets.reduce((sum, bet) => sum + Number((bet as { sizeRemaining?: number }).sizeRemaining ?? 0), 0);
    if (remaining > 0) {
      // Triggers go only once the exchange confirmed the cancel: a refused cancel keeps its protection.
      void deps.betService.cancelBet({ bets, marketId: deps.marketId }).then((outcome) => {
        if (outcome.status !== 'success') return;
        for (const bet of bets) {
          if (!bet.customerOrderRef) continue;
          for (const trigger of deps.triggersOfParent(bet.customerOrderRef)) {
            if (trigger.status === 'WAITING_PARENT' || trigger.status === 'WAITING_MATCH' || trigger.type === 'fill_kill') deps.engine.cancel(trigger.id);
          }
        }
        deps.repaint();
      });
      deps.repaint();
      return true;
    }
    const triggers = deps.triggersAt(price);
    for (const trigger of triggers) deps.engine.cancel(trigger.id || trigger.parentRef);
    if (triggers.length) deps.repaint();
    return triggers.length > 0;
  }

  function closePositionAtPrice(price: number) {
    const settings = deps.settings();
    if (closing) return;
    const market = deps.market();
    if (market && refusesTrading(market, settings)) return;
    const live = liveRunner();
    if (!live) return;
    const controls = deps.controls();
    const order = closingOrder({ ...deps.position(), hedge: controls.hedge === true, price });
    if (!order.ok) {
      deps.showError(order.text);
      return;
    }
    closing = true;
    const toCancel = settings.cancelUnmatchedOnTrade ? deps.closeCancelBets() : [];
    const cancel = toCancel.length ? deps.betService.cancelBet({ bets: toCancel, marketId: deps.marketId }) : Promise.resolve(null);
    const place = deps.betService.placeBet(
      { side: order.side, size: order.size, price, selectionId: deps.selectionId, marketId: deps.marketId, ...bestPrices(live.runner) },
      { ...live.market, ...controls } as MarketDefinitions,
      deps.soundSettings(),
      { source: 'pnl' },
    );
    deps.repaint();
    void Promise.allSettled([cancel, place]).then(() => {
      closing = false;
    });
  }

  function armDrag(price: number, x: number, y: number): boolean {
    const bets = deps.unmatchedBets(price);
    const triggers = deps.triggersAt(price);
    if (!bets.length && !triggers.length) return false;
    drag = { bets, triggers, price, startX: x, startY: y, active: false };
    return true;
  }

  return {
    get drag() {
      return drag;
    },
    get closing() {
      return closing;
    },

    onPress(hit: HitCell | null, scrollTop: number, x: number, y: number, button: number): 'drag-armed' | 'none' {
      if (button !== 0) return 'none';
      press = hit ? { rowIndex: hit.rowIndex, columnKey: hit.columnKey, scrollTop } : null;
      const settings = deps.settings();
      const price = hit?.price ?? null;
      const canArm = price !== null && (deps.unmatchedBets(price).length > 0 || deps.triggersAt(price).length > 0);
      const action = pressAction(hit, settings, canArm);
      if (action.kind === 'arm-drag' && price !== null && armDrag(price, x, y)) return 'drag-armed';
      if (action.kind === 'place' && price !== null) {
        placeAtPrice(action.column, price);
        deps.diagnostic(action.diagnostic, hit, press);
      }
      return 'none';
    },

    onRelease(hit: HitCell | null, scrollTop: number, button: number) {
      if (button !== 0) return;
      const action = releaseAction({ cell: hit, press, scrollTop, now: deps.now(), suppressUntil }, deps.settings());
      if (action.kind === 'none') return;
      if (action.kind === 'place' && hit?.price !== null && hit?.price !== undefined) placeAtPrice(action.column, hit.price);
      deps.diagnostic(action.diagnostic, hit, press);
    },

    onClick(hit: HitCell | null, scrollTop: number) {
      const settings = deps.settings();
      const action = clickAction({ cell: hit, press, scrollTop, now: deps.now(), suppressUntil }, settings);
      press = null;
      const price = hit?.price ?? null;
      if (action === 'close' && price !== null) closePositionAtPrice(price);
      else if (action === 'cancel' && price !== null) cancelAtPrice(price);
      else if (action === 'cancel-then-centre') {
        const cancelled = price !== null && cancelAtPrice(price);
        if (!cancelled && settings.centerLadderOnColumnClick) deps.centre();
      } else if (action === 'centre') deps.centre();
    },

    /** Answers whether the drag is active, so the ladder can draw its outline. */
    onDragMove(x: number, y: number): boolean {
      if (!drag) return false;
      if (!drag.active && movedPastThreshold(drag.startX, drag.startY, x, y)) drag = { ...drag, active: true };
      return drag.active;
    },

    onDragEscape() {
      if (!drag) return;
      drag = null;
      press = null;
      // The release that follows must neither place nor cancel.
      suppressUntil = deps.now() + CLICK_SUPPRESSION_MS;
    },

    /** Ends a drag on release; an inactive one lets the press go on as a plain press and click. */
    onDragRelease(target: DropTarget | null) {
      const ended = drag;
      drag = null;
      if (!ended?.active) return;
      suppressUntil = deps.now() + CLICK_SUPPRESSION_MS;
      const outcome = dropOutcome(
        { selectionId: deps.selectionId, marketId: deps.marketId, windowId: deps.windowId, price: ended.price, hasUnmatched: ended.bets.length > 0 },
        target,
        deps.inMainWindow,
      );
      if (outcome.kind === 'error') deps.showError(outcome.text);
      if (outcome.kind === 'replace') {
        const live = liveRunner();
        const prices = live ? bestPrices(live.runner) : {};
        for (const bet of ended.bets) {
          void deps.betService.replaceBet({ bets: [bet], marketId: deps.marketId, newPrice: outcome.price, ...prices }, live?.market as MarketDefinitions | undefined);
        }
      }
      if (outcome.kind === 'move-triggers') for (const trigger of ended.triggers) deps.engine.updatePrice(trigger.id, outcome.price);
      deps.repaint();
    },

    /** The what-if hover of the cell under the pointer. */
    hoverOf(hit: HitCell | null): { odd: number | null; side: Side | null } {
      if (!hit || hit.price === null || !isSideColumn(hit.columnKey)) return { odd: null, side: null };
      return { odd: hit.price, side: placementSide(hit.columnKey, deps.settings().invertedColorsInLadder) };
    },

    placeAtPrice,
    cancelAtPrice,
    closePositionAtPrice,
  };
}

export type LadderInteraction = ReturnType<typeof createLadderInteraction>;
