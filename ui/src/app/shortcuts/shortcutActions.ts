export interface ShortcutBet {
  readonly betId: string;
  readonly selectionId: number | string;
  readonly side: 'BACK' | 'LAY';
}

export interface ShortcutRunner {
  readonly selectionId: number | string;
  readonly sortPriority?: number;
  readonly lastPriceTraded?: number | null;
}

export interface StakePreset {
  readonly id: number | string;
  readonly value: number;
}

export type StakePlan = 'stake' | 'profit' | 'liability' | 'exposure';

/** What the actions work on: the window's current market and the services around it. */
export interface ShortcutSource {
  readonly marketId: string;
  readonly eventTypeId?: string;
  readonly status?: string;
  readonly tradeOnShow: boolean;
  readonly runners: readonly ShortcutRunner[];
  readonly displayedRunnerIds: readonly (number | string)[];
  readonly unmatchedBets: readonly ShortcutBet[];
  readonly stakePresets: readonly StakePreset[];
  readonly selectedStakeValue?: number;
  readonly cancelBet: (bets: readonly ShortcutBet[], marketId: string) => unknown;
  readonly callTrade: () => Promise<unknown>;
  readonly updateRunnerControl: (change: Record<string, unknown>, options: { forceGlobal: true }) => void;
  readonly setDisplayedRunnerIds: (ids: (number | string)[]) => void;
}

export interface ShortcutActions {
  cancelBackUnmatchedBets(selectionId?: number | string): void;
  cancelLayUnmatchedBets(selectionId?: number | string): void;
  cancelAllPendingBets(selectionId?: number | string): void;
  centerAllLadders(recentre: (force: boolean) => void): void;
  callTrade(): void;
  orderMarketByFavourite(): void;
  orderMarketByNumber(): void;
  changeToStake(): void;
  changeToProfit(): void;
  changeToLiability(): void;
  changeToExposure(): void;
  selectStakeByIndex(index: number): void;
  selectDynamicStake(): void;
}

// Racing prices move too fast for a one-key green-up.
const NO_TRADE_EVENT_TYPES = new Set(['7', '4339']);
const NO_TRADE_STATUSES = new Set(['SUSPENDED', 'CLOSED']);

const sameRunner = (a: number | string, b: number | string) => String(a) === String(b);

/** The hotkey actions over `source`; with no market (or no runners) each does nothing. */
export function buildShortcutActions(source: ShortcutSource | null, trading: { running: boolean }): ShortcutActions {
  const usable = source && source.runners.length > 0 ? source : null;

  const cancel = (keep: (bet: ShortcutBet) => boolean, selectionId?: number | string) => {
    if (!usable) return;
    const bets = usable.unmatchedBets.filter((bet) => keep(bet) && (selectionId === undefined || sameRunner(bet.selectionId, selectionId)));
    if (bets.length) usable.cancelBet(bets, usable.marketId);
  };
  const orderBy = (rank: (runner: ShortcutRunner) => number) => {
    if (!usable) return;
    const shown = usable.runners.filter((runner) => usable.displayedRunnerIds.some((id) => sameRunner(id, runner.selectionId)));
    usable.setDisplayedRunnerIds([...shown].sort((a, b) => rank(a) - rank(b)).map((runner) => runner.selectionId));
  };
  const plan = (betStakePlan: StakePlan) => () => usable?.updateRunnerControl({ betStakePlan }, { forceGlobal: true });

  return {
    cancelBackUnmatchedBets: (id) => cancel((bet) => bet.side === 'BACK', id),
    cancelLayUnmatchedBets: (id) => cancel((bet) => bet.side === 'LAY', id),
    cancelAllPendingBets: (id) => cancel(() => true, id),
    centerAllLadders: (recentre) => {
      if (usable) recentre(true);
    },
    callTrade: () => {
      if (!usable || trading.running || !usable.tradeOnShow) return;
      if (NO_TRADE_EVENT_TYPES.has(String(usable.eventTypeId)) || NO_TRADE_STATUSES.has(String(usable.status))) return;
      trading.running = true;
      void Promise.resolve()
        .then(usable.callTrade)
        .catch((error: unknown) => console.error('callTrade failed', error))
        .finally(() => (trading.running = false));
    },
    orderMarketByFavourite: () => orderBy((runner) => runner.lastPriceTraded ?? Number.POSITIVE_INFINITY),
    orderMarketByNumber: () => orderBy((runner) => runner.sortPriority ?? Number.POSITIVE_INFINITY),
    changeToStake: plan('stake'),
    changeToProfit: plan('profit'),
    changeToLiability: plan('liability'),
    changeToExposure: plan('exposure'),
    selectStakeByIndex: (index) => {
      const preset = usable?.stakePresets[index];
      if (preset) usable?.updateRunnerControl({ selectedBetStake: preset }, { forceGlobal: true });
    },
    selectDynamicStake: () =>
      usable?.updateRunnerControl(
        { selectedBetStake: { id: 'custom', value: usable.selectedStakeValue ?? 1 } },
        { forceGlobal: true },
      ),
  };
}
