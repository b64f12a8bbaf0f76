import { roundWithZero } from './numbers';
import type { Ticks } from './ticks';
import type { LadderMap, PriceLevel, VirtualBets, VirtualLevel } from './types';

/**
 * A runner's ladder held by tick position, in chunks so that a change copies one chunk and
 * not the whole ladder. The keyed `state` objects the views read are made from it only when
 * read. Each column keeps its occupied bounds, sum and largest size up to date, so the price
 * summary looks at a few levels instead of the whole ladder.
 */
export interface Ladder {
  readonly chunks: readonly (readonly (PriceLevel | undefined)[])[];
  /** Prices off the tick table, by price text. */
  readonly extra: LadderMap | null;
  /** Number of prices held, zero sizes included. */
  readonly size: number;
  /** Per column (lay, back, traded), `STRIDE` apart: see the offsets below. */
  readonly stats: readonly number[];
  /** Made on first use and kept: the ladder never changes, so neither do they. */
  readonly memo: LadderMemo;
}

export interface LadderMemo {
  map?: LadderMap;
  summary?: unknown;
  /** Until `summary` is made: the summary last made before it, whose parts it keeps where equal. */
  previous?: unknown;
  grid?: unknown;
}

export type PriceSize = readonly [price: number, size: number];
export type Column = 'lay' | 'back' | 'traded';
export const COLUMNS: readonly Column[] = ['lay', 'back', 'traded'];

export const CHUNK_BITS = 5;
const CHUNK = 1 << CHUNK_BITS;
const MASK = CHUNK - 1;

// Offsets into a column's block of `stats`: the number of non-zero levels, the positions of
// the three lowest and the three highest of them (-1 when fewer), the sizes at those three
// lowest and three highest together, the column's sum and its largest size.
export const COUNT = 0;
export const LOW = 1;
export const HIGH = 4;
export const LOW_DEPTH = 7;
export const HIGH_DEPTH = 8;
export const SUM = 9;
export const TALLEST = 10;
export const STRIDE = 11;
const EDGE = 3;

export const columnBlock = (column: Column) => (column === 'lay' ? 0 : column === 'back' ? STRIDE : 2 * STRIDE);

/** After the column blocks, each column's largest size in each chunk. */
const chunkMaxima = (b: number, chunkCount: number) => 3 * STRIDE + (b / STRIDE) * chunkCount;

function emptyStats(chunkCount: number): number[] {
  // Packed, not holey (as `new Array(n)` makes): a batch copies the stats, and a packed copy is a block copy.
  const stats = Array.from({ length: 3 * STRIDE + 3 * chunkCount }, () => 0);
  for (let block = 0; block < 3 * STRIDE; block += STRIDE) stats.fill(-1, block + LOW, block + LOW_DEPTH);
  return stats;
}

export const NO_VIRTUAL_BETS: VirtualBets = Object.freeze({ lay: Object.freeze([]), back: Object.freeze([]) });

/** The size in the column whose block of `stats` starts at `b`, read by name: keyed reads were a slow path. */
const sizeIn = (level: PriceLevel | undefined, b: number): number =>
  level === undefined ? 0 : ((b === 0 ? level.lay : b === STRIDE ? level.back : level.traded) ?? 0);

type MutableLevel = { -readonly [K in keyof PriceLevel]: PriceLevel[K] };

/**
 * The empty level, made with fractional sizes first. The first level made with whole numbers
 * had its layout hold them as small integers until the first fractional size widened it, and a
 * widened layout throws away the code compiled for it: five ladder functions at once, early in
 * every fresh process, and the first pass over a recording ran 5 % slower for it.
 */
function zeroLevel(): PriceLevel {
  const level: MutableLevel = { lay: 0.5, back: 0.5, traded: 0.5 };
  level.lay = 0;
  level.back = 0;
  level.traded = 0;
  return level;
}
const ZERO = zeroLevel();

/** Sets the size in the column whose block of `stats` starts at `b`, on a level no ladder holds yet. */
function setColumn(level: MutableLevel, b: number, size: number) {
  if (b === 0) level.lay = size;
  else if (b === STRIDE) level.back = size;
  else level.traded = size;
}

function withColumn(level: PriceLevel | undefined, column: Column, size: number): PriceLevel {
  const base = level ?? ZERO;
  return {
    lay: column === 'lay' ? size : base.lay,
    back: column === 'back' ? size : base.back,
    traded: column === 'traded' ? size : base.traded,
  };
}

export type Pairs = readonly PriceSize[] | undefined;

/**
 * A ladder as it crosses a message boundary, against a base ladder the other side holds with the
 * same levels: `packed` holds its stats, then for each level that is not the base's its position
 * and its lay, back and traded sizes (lay NaN where no level is), so that a batch that moved a
 * level or two copies one small typed array: a structured copy costs each object and each typed
 * array it meets. When a moved level holds a size that is not a number, the moved levels go as
 * `objects` and `packed` holds the stats alone.
 */
export interface LadderOnWire {
  readonly packed: Float64Array;
  readonly objects?: readonly (readonly [position: number, level: PriceLevel | undefined])[];
  readonly extra: LadderMap | null;
  readonly size: number;
}

const isSize = (value: unknown): value is number => typeof value === 'number' && value === value;
const isPlain = (level: PriceLevel | undefined) => level === undefined || (isSize(level.lay) && isSize(level.back) && isSize(level.traded));
const LEVEL_WIDTH = 4;

// Offsets into a draft's `marks`, a block of `MARK_STRIDE` a column: whether a write reached the
// three lowest or the three highest levels, the lowest and highest positions written non-zero,
// and the chunks whose largest size went down, one bit each.
const LOW_MOVED = 0;
const HIGH_MOVED = 1;
const LOWEST_NEW = 2;
const HIGHEST_NEW = 3;
const SHRUNK = 4;
const MARK_STRIDE = 5;

/**
 * Writes to a ladder gathered before it is sealed, so that a batch of changes copies the
 * chunk list, the stats and each chunk it touches once, makes each level it writes once, and
 * finds a column's edges and largest sizes again once. Sealed at most once.
 */
export class LadderDraft {
  chunks: (PriceLevel | undefined)[][];
  stats: number[];
  /** Whether `chunks` and `stats` are this draft's own copies. */
  owned = false;
  /** Chunks copied, one bit each. */
  copied = 0;
  size: number;
  extra: Record<string, PriceLevel> | null = null;
  /** What the seal must scan again, per column: see the offsets above; made with the copies. */
  marks: number[] | null = null;

  constructor(
    readonly base: Ladder | null,
    readonly from: Ladder,
  ) {
    this.chunks = from.chunks as (PriceLevel | undefined)[][];
    this.stats = from.stats as number[];
    this.size = from.size;
  }
}

export interface LadderKit {
  readonly empty: Ladder;
  readonly keys: readonly string[];
  /** A new ladder with the [price, size] pairs written into their columns; `base` null starts empty. */
  write(base: Ladder | null, lay: Pairs, back: Pairs, traded: Pairs, rate: number | null): Ladder;
  /** A draft over `base`; null starts empty. */
  draft(base: Ladder | null): LadderDraft;
  /** Writes the pairs into the draft; whether any level was written. */
  writeDraft(draft: LadderDraft, lay: Pairs, back: Pairs, traded: Pairs, rate: number | null): boolean;
  /** The ladder the draft's writes give: its base when nothing was written. */
  seal(draft: LadderDraft): Ladder;
  /** The ladder with the best-price levels laid over it; the ladder itself when there are none. */
  overlay(ladder: Ladder, virtual: VirtualBets): Ladder;
  level(ladder: Ladder, price: number): PriceLevel | undefined;
  at(ladder: Ladder, index: number): PriceLevel | undefined;
  toMap(ladder: Ladder): LadderMap;
  fromMap(map: LadderMap): Ladder;
  /** The ladder against `base`, which the other side holds with the same levels. */
  toWire(ladder: Ladder, base: Ladder): LadderOnWire;
  fromWire(wire: LadderOnWire, base: Ladder): Ladder;
}

export function createLadderKit(ticks: Ticks): LadderKit {
  const prices = ticks.default;
  const count = prices.length;
  const keys = prices.map(String);
  // Tick positions by price in hundredths: every tick is a whole number of them, and a table read
  // is cheaper than hashing a double in a map.
  const byHundredths = new Int16Array(Math.round((prices[count - 1] ?? 0) * 100) + 1).fill(-1);
  prices.forEach((price, index) => {
    byHundredths[Math.round(price * 100)] = index;
  });
  /** The tick position of the price, or -1 when it is off the tick table. */
  const positionOf = (price: number): number => {
    // Rounds half up as Math.round does for the prices that can be on the table, in integer arithmetic.
    const index = byHundredths[(price * 100 + 0.5) | 0];
    return index !== undefined && index >= 0 && prices[index] === price ? index : -1;
  };
  const chunkCount = Math.ceil(count / CHUNK);
  // Not frozen and not holey: the first write to a chunk copies this one.
  const emptyChunk: readonly (PriceLevel | undefined)[] = Array.from({ length: CHUNK }, () => undefined);
  const empty: Ladder = {
    chunks: Array.from({ length: chunkCount }, () => emptyChunk),
    extra: null,
    size: 0,
    stats: emptyStats(chunkCount),
    memo: {},
  };
  const ladders = new WeakMap<LadderMap, Ladder>();

  type Slots = readonly (readonly (PriceLevel | undefined)[])[];
  const slot = (chunks: Slots, index: number) => (chunks[index >> CHUNK_BITS] as readonly (PriceLevel | undefined)[])[index & MASK];
  const at = (ladder: Ladder, index: number) => slot(ladder.chunks, index);

  /** Finds a column's lowest (step 1) or highest (step -1) non-zero levels, walking from `start`. */
  function rescanEdge(chunks: Slots, stats: number[], b: number, start: number, step: 1 | -1) {
    const base = step === 1 ? b + LOW : b + HIGH;
    const wanted = Math.min(EDGE, stats[b + COUNT] as number);
    const maxima = chunkMaxima(b, chunkCount);
    let depth = 0;
    let found = 0;
    for (let i = start; found < wanted && i >= 0 && i < count; ) {
      // A chunk whose largest size is zero holds no level of the column: skip it whole.
      const chunk = i >> CHUNK_BITS;
      if (!((stats[maxima + chunk] as number) > 0)) {
        i = step === 1 ? (chunk + 1) << CHUNK_BITS : (chunk << CHUNK_BITS) - 1;
        continue;
      }
      const size = sizeIn(slot(chunks, i), b);
      if (size > 0) {
        stats[base + found] = i;
        depth += size;
        found++;
      }
      i += step;
    }
    for (let k = found; k < EDGE; k++) stats[base + k] = -1;
    stats[step === 1 ? b + LOW_DEPTH : b + HIGH_DEPTH] = depth;
  }

  /** Recomputes the largest size of the chunks whose largest went down, then of the column. */
  function rescanTallest(chunks: Slots, stats: number[], b: number, shrunk: number) {
    const maxima = chunkMaxima(b, chunkCount);
    for (let chunk = 0; chunk < chunkCount; chunk++) {
      if (!(shrunk & (1 << chunk))) continue;
      let tallest = 0;
      const levels = chunks[chunk] as readonly (PriceLevel | undefined)[];
      for (let i = 0; i < CHUNK; i++) {
        const size = sizeIn(levels[i], b);
        if (size > tallest) tallest = size;
      }
      stats[maxima + chunk] = tallest;
    }
    let tallest = 0;
    for (let chunk = 0; chunk < chunkCount; chunk++) tallest = Math.max(tallest, stats[maxima + chunk] as number);
    stats[b + TALLEST] = tallest;
  }

  /** Writes the pairs into the draft; whether any level was written. */
  function writeDraft(draft: LadderDraft, lay: Pairs, back: Pairs, traded: Pairs, rate: number | null): boolean {
    let wrote = false;
    const fromChunks = draft.from.chunks;
    for (let c = 0; c < 3; c++) {
      const pairs = c === 0 ? lay : c === 1 ? back : traded;
      if (!pairs) continue;
      const column = COLUMNS[c] as Column;
      const b = c * STRIDE;
      const m = c * MARK_STRIDE;
      const maxima = 3 * STRIDE + c * chunkCount;
      // The edges as the draft found them: a write beyond the third level from an end cannot move that end.
      const lowEdge = draft.from.stats[b + LOW + EDGE - 1] as number;
      const highEdge = draft.from.stats[b + HIGH + EDGE - 1] as number;
      for (let p = 0; p < pairs.length; p++) {
        const pair = pairs[p] as PriceSize;
        const price = pair[0];
        const raw = pair[1];
        const amount = rate === null ? raw : roundWithZero(raw * rate);
        const index = positionOf(price);
        if (index < 0) {
          const extra = (draft.extra ??= { ...draft.from.extra });
          const key = String(price);
          if (!(key in extra)) draft.size++;
          extra[key] = withColumn(extra[key], column, amount);
          wrote = true;
          continue;
        }
        const chunk = index >> CHUNK_BITS;
        const slotAt = index & MASK;
        let levels = draft.chunks[chunk] as (PriceLevel | undefined)[];
        const current = levels[slotAt];
        const before = sizeIn(current, b);
        if (current !== undefined && before === amount) continue;
        if (!draft.owned) {
          draft.chunks = draft.chunks.slice();
          draft.stats = draft.stats.slice();
          draft.marks = [0, 0, count, -1, 0, 0, 0, count, -1, 0, 0, 0, count, -1, 0];
          draft.owned = true;
        }
        const stats = draft.stats;
        const marks = draft.marks as number[];
        if (!(draft.copied & (1 << chunk))) {
          draft.chunks[chunk] = levels = levels.slice();
          draft.copied |= 1 << chunk;
        }
        // A level this draft made is its own: written over in place, not made again.
        if (current !== undefined && current !== (fromChunks[chunk] as readonly (PriceLevel | undefined)[])[slotAt]) {
          setColumn(current as MutableLevel, b, amount);
        } else {
          levels[slotAt] = withColumn(current, column, amount);
        }
        wrote = true;
        if (current === undefined) draft.size++;
        stats[b + SUM] = (stats[b + SUM] as number) + amount - before;
        if (before > 0 !== amount > 0) stats[b + COUNT] = (stats[b + COUNT] as number) + (amount > 0 ? 1 : -1);
        if (amount > 0) {
          if (index < (marks[m + LOWEST_NEW] as number)) marks[m + LOWEST_NEW] = index;
          if (index > (marks[m + HIGHEST_NEW] as number)) marks[m + HIGHEST_NEW] = index;
          if (amount > (stats[b + TALLEST] as number)) stats[b + TALLEST] = amount;
          if (amount > (stats[maxima + chunk] as number)) stats[maxima + chunk] = amount;
        } else if (before === 0) {
          continue;
        }
        if (amount < before && before === stats[maxima + chunk]) marks[m + SHRUNK] = (marks[m + SHRUNK] as number) | (1 << chunk);
        if (lowEdge < 0 || index <= lowEdge) marks[m + LOW_MOVED] = 1;
        if (highEdge < 0 || index >= highEdge) marks[m + HIGH_MOVED] = 1;
      }
    }
    return wrote;
  }

  /** Finds again the edges and largest sizes the draft's writes may have moved, from the levels it ends with. */
  function settle(draft: LadderDraft) {
    const { chunks, stats } = draft;
    const marks = draft.marks as number[];
    for (let b = 0; b < 3 * STRIDE; b += STRIDE) {
      const m = (b / STRIDE) * MARK_STRIDE;
      if (marks[m + LOW_MOVED]) {
        const lowest = stats[b + LOW] as number;
        rescanEdge(chunks, stats, b, Math.min(lowest < 0 ? count : lowest, marks[m + LOWEST_NEW] as number), 1);
      }
      if (marks[m + HIGH_MOVED]) rescanEdge(chunks, stats, b, Math.max(stats[b + HIGH] as number, marks[m + HIGHEST_NEW] as number), -1);
      if (marks[m + SHRUNK]) rescanTallest(chunks, stats, b, marks[m + SHRUNK] as number);
    }
  }

  function seal(draft: LadderDraft): Ladder {
    // Nothing written: the same ladder, so that unchanged runners keep their identity.
    if (draft.base && !draft.owned && !draft.extra) return draft.base;
    if (draft.owned) settle(draft);
    const { from } = draft;
    return { chunks: draft.chunks, extra: draft.extra ?? from.extra, size: draft.size, stats: draft.stats, memo: {} };
  }

  const write = (base: Ladder | null, lay: Pairs, back: Pairs, traded: Pairs, rate: number | null): Ladder => {
    const draft = new LadderDraft(base, base ?? empty);
    writeDraft(draft, lay, back, traded, rate);
    return seal(draft);
  };

  function overlay(ladder: Ladder, virtual: VirtualBets): Ladder {
    const pairs = (list: readonly (VirtualLevel | undefined)[]) =>
      list.filter((entry): entry is VirtualLevel => entry !== undefined && entry[1] > 0);
    const lay = pairs(virtual.lay);
    const back = pairs(virtual.back);
    if (!lay.length && !back.length) return ladder;
    return write(ladder, lay, back, undefined, null);
  }

  function level(ladder: Ladder, price: number): PriceLevel | undefined {
    const index = positionOf(price);
    return index < 0 ? ladder.extra?.[String(price)] : at(ladder, index);
  }

  function toMap(ladder: Ladder): LadderMap {
    if (ladder.memo.map) return ladder.memo.map;
    const built: Record<string, PriceLevel> = ladder.extra ? { ...ladder.extra } : {};
    ladder.chunks.forEach((chunk, c) => {
      if (chunk === emptyChunk) return;
      chunk.forEach((entry, i) => {
        if (entry !== undefined) built[keys[(c << CHUNK_BITS) + i] as string] = entry;
      });
    });
    ladder.memo.map = built;
    ladders.set(built, ladder);
    return built;
  }

  function fromMap(map: LadderMap): Ladder {
    const known = ladders.get(map);
    if (known) return known;
    const onLadder: Record<Column, PriceSize[]> = { lay: [], back: [], traded: [] };
    const off: Record<string, PriceLevel> = {};
    let offCount = 0;
    for (const key in map) {
      const entry = map[key] as PriceLevel;
      const price = Number(key);
      if (positionOf(price) < 0) {
        off[key] = entry;
        offCount++;
        continue;
      }
      for (const column of COLUMNS) onLadder[column].push([price, entry[column]]);
    }
    const built = write(null, onLadder.lay, onLadder.back, onLadder.traded, null);
    const ladder: Ladder = {
      chunks: built.chunks,
      extra: offCount ? off : null,
      size: built.size + offCount,
      stats: built.stats,
      memo: { map },
    };
    ladders.set(map, ladder);
    return ladder;
  }

  /** The positions of the ladder's levels that are not the base's. */
  function movedPositions(ladder: Ladder, base: Ladder): number[] {
    const moved: number[] = [];
    for (let c = 0; c < chunkCount; c++) {
      const levels = ladder.chunks[c] as readonly (PriceLevel | undefined)[];
      const was = base.chunks[c] as readonly (PriceLevel | undefined)[];
      if (levels === was) continue;
      for (let i = 0; i < CHUNK; i++) if (levels[i] !== was[i]) moved.push((c << CHUNK_BITS) + i);
    }
    return moved;
  }

  function toWire(ladder: Ladder, base: Ladder): LadderOnWire {
    const moved = movedPositions(ladder, base);
    const plain = moved.every((position) => isPlain(at(ladder, position)));
    const { stats, extra, size } = ladder;
    const packed = new Float64Array(stats.length + (plain ? LEVEL_WIDTH * moved.length : 0));
    for (let i = 0; i < stats.length; i++) packed[i] = stats[i] as number;
    if (!plain) return { packed, objects: moved.map((position) => [position, at(ladder, position)] as const), extra, size };
    let offset = stats.length;
    for (const position of moved) {
      const level = at(ladder, position);
      packed[offset] = position;
      packed[offset + 1] = level === undefined ? NaN : level.lay;
      packed[offset + 2] = level === undefined ? NaN : level.back;
      packed[offset + 3] = level === undefined ? NaN : level.traded;
      offset += LEVEL_WIDTH;
    }
    return { packed, extra, size };
  }

  function fromWire(wire: LadderOnWire, base: Ladder): Ladder {
    const { packed, objects } = wire;
    const statCount = base.stats.length;
    const levelWords = packed.length - statCount;
    if (levelWords < 0 || levelWords % LEVEL_WIDTH !== 0 || (objects && levelWords > 0)) throw new Error('a ladder of another tick table');
    const stats: number[] = [];
    for (let i = 0; i < statCount; i++) stats.push(packed[i] as number);
    const chunks = base.chunks.slice() as (PriceLevel | undefined)[][];
    let copied = 0;
    const put = (position: number, level: PriceLevel | undefined) => {
      if (!(position >= 0 && position < count)) throw new Error('a ladder of another tick table');
      const chunk = position >> CHUNK_BITS;
      if (!(copied & (1 << chunk))) {
        chunks[chunk] = (chunks[chunk] as (PriceLevel | undefined)[]).slice();
        copied |= 1 << chunk;
      }
      (chunks[chunk] as (PriceLevel | undefined)[])[position & MASK] = level;
    };
    for (const [position, level] of objects ?? []) put(position, level);
    for (let offset = statCount; offset < packed.length; offset += LEVEL_WIDTH) {
      const lay = packed[offset + 1] as number;
      put(packed[offset] as number, lay === lay ? { lay, back: packed[offset + 2] as number, traded: packed[offset + 3] as number } : undefined);
    }
    return { chunks, extra: wire.extra, size: wire.size, stats, memo: {} };
  }

  return Object.freeze({
    empty,
    keys,
    toWire,
    fromWire,
    write,
    draft: (base: Ladder | null) => new LadderDraft(base, base ?? empty),
    writeDraft,
    seal,
    overlay,
    level,
    at,
    toMap,
    fromMap,
  });
}
