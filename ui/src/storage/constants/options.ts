export const commissionRateOptions = Object.freeze(
  [0.02, 0.025, 0.03, 0.035, 0.04, 0.045, 0.05, 0.055, 0.06, 0.065].map((value) =>
    Object.freeze({ value, display: `${Math.round(value * 1000) / 10}%` }),
  ),
);

export const ladderColumnOptions = Object.freeze([
  { value: 'history', display: 'settings.ladder.history', color: 'bg-white text-black' },
  { value: 'pnl', display: 'settings.ladder.pnl', color: 'bg-green-500 text-gray-100' },
  { value: 'lay', display: 'settings.ladder.lay', color: 'bg-red-400 text-gray-100' },
  { value: 'center', display: 'settings.ladder.odds', color: 'bg-gray-800 text-gray-100' },
  { value: 'back', display: 'settings.ladder.back', color: 'bg-blue-400 text-gray-100' },
  { value: 'traded', display: 'settings.ladder.traded', color: 'bg-gray-300 text-gray-900' },
]);

export const marketViewOptions = Object.freeze([
  { value: 'grid', display: 'shared.grid' },
  { value: 'ladder', display: 'shared.ladder' },
]);

export const betStakePlanOptions = Object.freeze([
  { value: 'stake', display: 'shared.stake', short: 'market.betStakePlans.stakeShort', className: 'bg-blue-500', color: '#3b82f6', letter: 'S' },
  { value: 'liability', display: 'shared.liability', short: 'market.betStakePlans.liabilityShort', className: 'bg-red-500', color: '#f87171', letter: 'L' },
  { value: 'profit', display: 'shared.profit', short: 'market.betStakePlans.profitShort', className: 'bg-green-600', color: '#16a34a', letter: 'P' },
  { value: 'exposure', display: 'shared.exposure', short: 'market.betStakePlans.exposureShort', className: 'bg-amber-500', color: '#f59e0b', letter: 'E' },
]);

export const numberOptions = Object.freeze(Array.from({ length: 10 }, (_, i) => ({ value: i + 1, display: String(i + 1) })));

/** The first entry is the fallback for an unknown persistence. */
export const persistenceTypeOptions = Object.freeze([
  { value: 'lapse', display: 'market.persistenceTypes.lapse', short: 'market.persistenceTypes.lapseShort' },
  { value: 'persist', display: 'market.persistenceTypes.persist', short: 'market.persistenceTypes.persistShort' },
]);

export const betPlacementClickOptions = Object.freeze([
  { value: 'clickUp', display: 'settings.clickUp' },
  { value: 'clickDown', display: 'settings.clickDown' },
]);
