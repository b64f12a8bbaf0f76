import type { RunnerIds } from './runnerIds';

const LAYOUT = Symbol('market layout');

type Fields = Record<string, unknown>;

/** Keys to write and their values, in the order first set. */
export interface MarketFields {
  readonly keys: string[];
  readonly values: unknown[];
}

/** Texts of templates' key lists, so a key list parses to the same V8 layout every time. */
const SHAPES = new Map<string, string>();
const MAX_SHAPES = 64;

/**
 * A copy of `fields` to spread records from. Built by property adds, an object this wide falls
 * into V8's dictionary layout, and a spread of it gets a layout of its own: every template then
 * had its own, the one spread in `next` saw too many of them and took V8's slow path (0.8 µs a
 * record). Parsed from the same text, templates with the same keys share one layout.
 */
function templateOf(fields: Fields): Fields {
  const keys = Object.keys(fields);
  const signature = keys.join('\u0000');
  let text = SHAPES.get(signature);
  if (text === undefined) {
    text = JSON.stringify(Object.fromEntries(keys.map((key) => [key, null])));
    if (SHAPES.size < MAX_SHAPES) SHAPES.set(signature, text);
  }
  const template = JSON.parse(text) as Fields;
  for (let i = 0; i < keys.length; i++) template[keys[i] as string] = fields[keys[i] as string];
  // The layout's slot is there from the start: taking a record is a store, not an added key.
  (template as { [LAYOUT]?: MarketLayout })[LAYOUT] = undefined;
  return template;
}

/**
 * How a market's records are copied. Each market keeps a template holding its newest record's
 * values, and each new record is a spread of it with the keys that moved written over both: a
 * record copies the few keys a change moves, not the keys that moved since the template was
 * made. Only the newest record of a market holds its layout: any other record, and one copied
 * by a reader, is copied the slow way and starts a new layout. Fields are private, so that
 * records compare equal whatever their layouts.
 */
class MarketLayout {
  #owner: object | null = null;
  /** The owner's runners' selection ids in list order, once a reader has noted them. */
  runnerIds: RunnerIds | null = null;
  /** The owner's values, key for key: records are never changed once made. */
  readonly #template: Fields;
  /**
   * Whether the template holds a runner list, tested once: its keys never change, and a test on
   * each record's template met every new layout and took back the code compiled for the last.
   */
  readonly #holdsRunners: boolean;

  constructor(template: Fields) {
    this.#template = template;
    this.#holdsRunners = 'runners' in template;
  }

  static of(record: object): MarketLayout | null {
    const layout = (record as { [LAYOUT]?: MarketLayout })[LAYOUT];
    return layout !== undefined && layout.#owner === record ? layout : null;
  }

  /** Whether every key is one the template holds. */
  holds(keys: readonly string[]): boolean {
    for (let i = 0; i < keys.length; i++) if (!((keys[i] as string) in this.#template)) return false;
    return true;
  }

  /** The next record after the owner, with `fields` written over it; the layout moves to it. */
  next(fields: MarketFields | null): Fields {
    const template = this.#template;
    const next: Fields = { ...template };
    if (fields !== null) {
      const { keys, values } = fields;
      for (let i = 0; i < keys.length; i++) {
        const key = keys[i] as string;
        next[key] = values[i];
        template[key] = values[i];
      }
    }
    return this.own(next);
  }

  /** The next record after the owner with only its runner list moved, when the template holds one. */
  nextRunners(runners: unknown): Fields | null {
    if (!this.#holdsRunners) return null;
    const template = this.#template;
    const next: Fields = { ...template };
    next.runners = runners;
    template.runners = runners;
    return this.own(next);
  }

  own(record: Fields): Fields {
    this.#owner = record;
    this.runnerIds = null;
    (record as { [LAYOUT]?: MarketLayout })[LAYOUT] = this;
    return record;
  }
}

/**
 * The selection ids of the record's runners in list order, as noted on it: a market's newest
 * record carries them to the next batch, which would otherwise read them off every runner again.
 */
export function runnerIdsOf(record: object): RunnerIds | null {
  return MarketLayout.of(record)?.runnerIds ?? null;
}

/** Notes the selection ids of the record's runners, in list order, for the next batch. */
export function noteRunnerIds(record: object, ids: RunnerIds) {
  const layout = MarketLayout.of(record);
  if (layout !== null) layout.runnerIds = ids;
}

/** Whether two records are spreads of one template: the same keys, in the same order. */
export function shareLayout(a: object, b: object): boolean {
  const layout = (a as { [LAYOUT]?: MarketLayout })[LAYOUT];
  return layout !== undefined && layout === (b as { [LAYOUT]?: MarketLayout })[LAYOUT];
}

/**
 * A new market record: `base` with `fields` written over it, keys it lacks added at the end in
 * the order given. `base` is not changed.
 */
export function nextMarketRecord(base: object, fields: MarketFields | null): Fields {
  const layout = MarketLayout.of(base);
  if (layout !== null && (fields === null || layout.holds(fields.keys))) return layout.next(fields);
  const merged: Fields = Object.assign({}, base) as Fields;
  if (fields !== null) fields.keys.forEach((key, i) => (merged[key] = fields.values[i]));
  const template = templateOf(merged);
  return new MarketLayout(template).own({ ...template });
}

/** `nextMarketRecord` with only the runner list moved: most batches move a runner and no market field. */
export function nextWithRunners(base: object, runners: unknown): Fields {
  return MarketLayout.of(base)?.nextRunners(runners) ?? nextMarketRecord(base, { keys: ['runners'], values: [runners] });
}
