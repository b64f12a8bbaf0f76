export interface StakePreset {
  readonly id: number;
  readonly value: number;
}

export const defaultBetStakeValues: readonly StakePreset[] = Object.freeze(
  [1, 2, 5, 10, 20, 50, 100, 200].map((value, id) => Object.freeze({ id, value })),
);

export const chartTimeframePresets = Object.freeze(
  [1, 2, 5, 10, 60].map((minutes, id) => Object.freeze({ id, minutes })),
);

const frozenTrigger = <T extends object>(trigger: T): Readonly<T> => Object.freeze(trigger);

/** The per-market controls a market starts with; stored definitions keep only what differs. */
export const defaultMarketDefinitions = Object.freeze({
  orderType: 'LIMIT',
  betStakePlan: 'stake',
  betStakeValues: defaultBetStakeValues,
  confirmBetModal: false,
  includeExchangeCommission: false,
  placeBetOnRightClick: false,
  modeWom: 'value',
  persistenceType: 'lapse',
  hedge: true,
  chartMode: 'volume',
  chartTime: '2m',
  chartVolTime: '5m',
  chartOpen: false,
  tickOffset: frozenTrigger({ on: false, hedge: false, type: 'ticks', value: 6 }),
  stopLoss: frozenTrigger({ on: false, hedge: false, type: 'ticks', value: 4 }),
  fillKill: frozenTrigger({ on: false, type: 'seconds', value: 0 }),
});
