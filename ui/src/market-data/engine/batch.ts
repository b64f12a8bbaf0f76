import type { Markets } from './markets';
import type { Change, EngineAction, EngineSettings, MarketState } from './types';

/** One item of a batch: a raw stream line, a list of changes or one change. */
export type BatchItem = string | Change | readonly Change[];

export type MarketMap = Readonly<Record<string, MarketState>>;

export interface BatchResult {
  /** Every market of the map that had at least one change in the batch. */
  readonly updated: Record<string, MarketState>;
  readonly actions: EngineAction[];
}

const NONE: readonly Change[] = Object.freeze([]);

function changesOfLine(line: Readonly<Record<string, unknown>>): readonly Change[] {
  if (line.op === 'mcm' && Array.isArray(line.mc)) return line.mc as Change[];
  if (line.op === 'ocm' && Array.isArray(line.oc)) return line.oc as Change[];
  if (line._pb !== undefined) return Array.isArray(line._pb) ? (line._pb as Change[]) : [line._pb as Change];
  return NONE;
}

/** The changes an item carries; lines that are not JSON or carry no market changes give none. */
export function changesOf(item: BatchItem): readonly Change[] {
  if (typeof item === 'string') {
    let line: unknown;
    try {
      line = JSON.parse(item);
    } catch {
      return NONE;
    }
    return line !== null && typeof line === 'object' ? changesOfLine(line as Record<string, unknown>) : NONE;
  }
  if (Array.isArray(item)) return item as readonly Change[];
  return [item as Change];
}

let lastMarketId: string | undefined;

/**
 * The market a change names. Most changes name the market the one before named: that id's own
 * string is given again, which the maps keyed by market already know, where each line's parse
 * makes the id anew and every lookup by it had to find its key's string first.
 */
export const marketIdOf = (change: Change): string | undefined => {
  // A pass over the change's keys, not a read of each by name: the stream's market changes come
  // in several layouts, and each new one took back the code compiled around such a read.
  let marketId: unknown;
  let streamId: unknown;
  for (const key in change) {
    if (key === 'id') streamId = change[key];
    else if (key === 'marketId') marketId = change[key];
  }
  const id = marketId ?? streamId;
  if (id === undefined || id === null) return undefined;
  if (id === lastMarketId) return lastMarketId;
  return (lastMarketId = String(id));
};

const NO_SETTINGS: EngineSettings = Object.freeze({});
const effectiveSettings = new WeakMap<EngineSettings, EngineSettings>();

/** The worker's settings: the user's, with the session's currency and the worker's commission fallback of 0. */
export function workerSettings(settings: EngineSettings = NO_SETTINGS): EngineSettings {
  let effective = effectiveSettings.get(settings);
  if (!effective) {
    effective = Object.assign({}, settings, {
      currencyCode: settings.currencyCode ?? 'GBP',
      currencyExchangeRates: settings.currencyExchangeRates ?? {},
      betCommission: settings.global?.betCommission ?? 0,
    });
    effectiveSettings.set(settings, effective);
  }
  return effective;
}

/**
 * Merges a batch into the markets it names, every change of a market in arrival order.
 * Markets the map does not hold are left alone.
 */
export function mergeMarketBatch(
  markets: Markets,
  current: MarketMap,
  items: readonly BatchItem[],
  settings?: EngineSettings,
): BatchResult {
  const effective = workerSettings(settings);
  const result: BatchResult = { updated: {}, actions: [] };
  // One line of one market is what a live window merges most: no grouping for it.
  if (items.length === 1) {
    const changes = changesOf(items[0] as BatchItem);
    const id = changes.length === 1 ? marketIdOf(changes[0] as Change) : undefined;
    if (id !== undefined) {
      mergeMarket(markets, current, id, changes, effective, result);
      return result;
    }
  }
  const groups = new MarketGroups();
  for (let k = 0; k < items.length; k++) {
    const changes = changesOf(items[k] as BatchItem);
    for (let i = 0; i < changes.length; i++) {
      const change = changes[i] as Change;
      const id = marketIdOf(change);
      if (id !== undefined) groups.add(id, change);
    }
  }
  return mergeMarketGroups(markets, current, groups.byMarket, effective, result);
}

/** Changes grouped by market, each group in arrival order, the markets in the order first named. */
export class MarketGroups {
  readonly byMarket = new Map<string, Change[]>();
  private lastId: string | undefined;
  private last: Change[] = [];

  /** Puts the change in the market's group; whether it names another market than the change before it. */
  add(id: string, change: Change): boolean {
    // Runs of one market's changes find their group without a lookup.
    const switched = id !== this.lastId;
    if (switched) {
      this.lastId = id;
      const group = this.byMarket.get(id);
      if (group) this.last = group;
      else this.byMarket.set(id, (this.last = []));
    }
    this.last.push(change);
    return switched;
  }
}

/**
 * Merges changes grouped by market, each group in arrival order, markets in the groups' order;
 * `settings` are the worker's (see `workerSettings`). Markets the map does not hold are left alone.
 */
export function mergeMarketGroups(
  markets: Markets,
  current: MarketMap,
  groups: ReadonlyMap<string, readonly Change[]>,
  settings: EngineSettings,
  into: BatchResult = { updated: {}, actions: [] },
): BatchResult {
  groups.forEach((changes, id) => mergeMarket(markets, current, id, changes, settings, into));
  return into;
}

function mergeMarket(
  markets: Markets,
  current: MarketMap,
  id: string,
  changes: readonly Change[],
  settings: EngineSettings,
  into: BatchResult,
): void {
  const market = current[id];
  if (!market) return;
  const merged = markets.updateAll(market, changes, settings);
  for (let i = 0; i < merged.actions.length; i++) into.actions.push(merged.actions[i] as EngineAction);
  into.updated[id] = merged.updated ?? market;
}
