import { roundWithZero } from './numbers';
import type { Ticks } from './ticks';
import type { LadderMap, PriceLevel, VirtualBets, VirtualLevel } from './types';

/**
 * A runner's ladder held by tick position. The engine works on this form: copying 350 slots
 * is cheap where copying a 350-key object is not. The keyed `state` objects the views read
 * are made from it only when someone reads them.
 */
export interface Ladder {
  readonly levels: readonly (PriceLevel | undefined)[];
  /** Prices off the tick table, by price text. */
  readonly extra: LadderMap | null;
  /** Lowest and highest occupied positions; low > high when no position is occupied. */
  readonly low: number;
  readonly high: number;
  readonly size: number;
}

export type PriceSize = readonly [price: number, size: number];
export type Column = 'lay' | 'back' | 'traded';

export const ZERO_LEVEL: PriceLevel = Object.freeze({ lay: 0, back: 0, traded: 0 });
export const NO_VIRTUAL_BETS: VirtualBets = Object.freeze({ lay: Object.freeze([]), back: Object.freeze([]) });

function withColumn(level: PriceLevel | undefined, column: Column, size: number): PriceLevel {
  const base = level ?? ZERO_LEVEL;
  if (column === 'lay') return { lay: size, back: base.back, traded: base.traded };
  if (column === 'back') return { lay: base.lay, back: size, traded: base.traded };
  return { lay: base.lay, back: base.back, traded: size };
}

export interface LadderKit {
  readonly empty: Ladder;
  readonly keys: readonly string[];
  readonly indexOf: (price: number) => number | undefined;
  /** A new ladder with the [price, size] pairs written into their columns; `base` null starts empty. */
  write(base: Ladder | null, columns: readonly (readonly [Column, readonly PriceSize[] | undefined])[], rate: number | null): Ladder;
  /** The ladder with the best-price levels laid over it; the ladder itself when there are none. */
  overlay(ladder: Ladder, virtual: VirtualBets): Ladder;
  level(ladder: Ladder, price: number): PriceLevel | undefined;
  toMap(ladder: Ladder): LadderMap;
  fromMap(map: LadderMap): Ladder;
}

export function createLadderKit(ticks: Ticks): LadderKit {
  const prices = ticks.default;
  const keys = prices.map(String);
  const positions = new Map<number, number>(prices.map((price, index) => [price, index]));
  const indexOf = (price: number) => positions.get(price);
  const empty: Ladder = Object.freeze({ levels: Object.freeze(new Array(prices.length).fill(undefined)), extra: null, low: prices.length, high: -1, size: 0 });
  const maps = new WeakMap<Ladder, LadderMap>();
  const ladders = new WeakMap<LadderMap, Ladder>();

  function write(
    base: Ladder | null,
    columns: readonly (readonly [Column, readonly PriceSize[] | undefined])[],
    rate: number | null,
  ): Ladder {
    const from = base ?? empty;
    const levels = from.levels.slice();
    let { low, high, size } = from;
    let extra: Record<string, PriceLevel> | null = null;
    for (const [column, pairs] of columns) {
      if (!pairs) continue;
      for (const [price, raw] of pairs) {
        const amount = rate === null ? raw : roundWithZero(raw * rate);
        const index = positions.get(price);
        if (index === undefined) {
          extra ??= { ...from.extra };
          const key = String(price);
          if (!(key in extra)) size++;
          extra[key] = withColumn(extra[key], column, amount);
          continue;
        }
        const current = levels[index];
        if (current === undefined) {
          size++;
          if (index < low) low = index;
          if (index > high) high = index;
        }
        levels[index] = withColumn(current, column, amount);
      }
    }
    return { levels, extra: extra ?? from.extra, low, high, size };
  }

  function overlay(ladder: Ladder, virtual: VirtualBets): Ladder {
    const shown = (list: readonly (VirtualLevel | undefined)[]) => list.some((entry) => entry !== undefined && entry[1] > 0);
    if (!shown(virtual.lay) && !shown(virtual.back)) return ladder;
    const pairs = (list: readonly (VirtualLevel | undefined)[]) =>
      list.filter((entry): entry is VirtualLevel => entry !== undefined && entry[1] > 0);
    return write(
      ladder,
      [
        ['lay', pairs(virtual.lay)],
        ['back', pairs(virtual.back)],
      ],
      null,
    );
  }

  function level(ladder: Ladder, price: number): PriceLevel | undefined {
    const index = positions.get(price);
    return index === undefined ? ladder.extra?.[String(price)] : ladder.levels[index];
  }

  function toMap(ladder: Ladder): LadderMap {
    let map = maps.get(ladder);
    if (map) return map;
    const built: Record<string, PriceLevel> = ladder.extra ? { ...ladder.extra } : {};
    for (let i = ladder.low; i <= ladder.high; i++) {
      const entry = ladder.levels[i];
      if (entry !== undefined) built[keys[i] as string] = entry;
    }
    map = built;
    maps.set(ladder, map);
    ladders.set(map, ladder);
    return map;
  }

  function fromMap(map: LadderMap): Ladder {
    let ladder = ladders.get(map);
    if (ladder) return ladder;
    const levels: (PriceLevel | undefined)[] = new Array(prices.length).fill(undefined);
    let extra: Record<string, PriceLevel> | null = null;
    let low = prices.length;
    let high = -1;
    let size = 0;
    for (const key in map) {
      const entry = map[key] as PriceLevel;
      const index = positions.get(Number(key));
      size++;
      if (index === undefined) {
        (extra ??= {})[key] = entry;
        continue;
      }
      levels[index] = entry;
      if (index < low) low = index;
      if (index > high) high = index;
    }
    ladder = { levels, extra, low, high, size };
    ladders.set(map, ladder);
    maps.set(ladder, map);
    return ladder;
  }

  return Object.freeze({ empty, keys, indexOf, write, overlay, level, toMap, fromMap });
}
