import { defaultSettings } from './defaultSettings';
import { isPlainObject, mergeOverDefaults, type Tree } from './mergeOverDefaults';

export interface Normalised {
  readonly tree: Tree;
  /** False when the stored tree already holds every default and needs no repair. */
  readonly changed: boolean;
}

const isBoolean = (value: unknown): value is boolean => typeof value === 'boolean';
const isUnset = (value: unknown) => value === undefined || value === null;

/**
 * Repairs a stored tree once, when the settings are first read. The legacy members are judged
 * on the stored tree: after the merge every default is present and the old values would never
 * be looked at.
 */
export function normaliseSettings(stored: unknown): Normalised {
  const storedMarket: Tree = isPlainObject(stored) && isPlainObject(stored.marketGlobal) ? stored.marketGlobal : {};
  const merged = mergeOverDefaults(defaultSettings as unknown as Tree, stored);
  const market: Tree = { ...(merged.marketGlobal as Tree) };
  let repaired = false;
  const set = (key: string, value: unknown) => {
    market[key] = value;
    repaired = true;
  };

  if (!isBoolean(market.showBetPanelOnLadder)) set('showBetPanelOnLadder', Boolean(market.showBetPanelOnLadder));

  const width = storedMarket.dynamicLadderWidth;
  if (!isBoolean(width) && (width !== undefined || Object.hasOwn(storedMarket, 'ladderWidthMode'))) {
    set('dynamicLadderWidth', storedMarket.ladderWidthMode === 'fill');
    delete market.ladderWidthMode;
  }
  if (isUnset(storedMarket.globalStake) && isBoolean(storedMarket.selectBetStakeLadder)) {
    set('globalStake', !storedMarket.selectBetStakeLadder);
  }
  if (isUnset(storedMarket.globalCashout) && isBoolean(storedMarket.showValuesOnHedgeColumnInLadder)) {
    set('globalCashout', storedMarket.showValuesOnHedgeColumnInLadder);
  }

  if (!repaired) return { tree: merged, changed: merged !== stored };
  return { tree: { ...merged, marketGlobal: market }, changed: true };
}
