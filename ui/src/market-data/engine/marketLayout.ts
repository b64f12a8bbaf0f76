const LAYOUT = Symbol('market layout');

type Fields = Record<string, unknown>;

/** Keys to write and their values, in the order first set. */
export interface MarketFields {
  readonly keys: string[];
  readonly values: unknown[];
}

/** Keys whose values on the newest record may differ from the template: few, since most lines move the same few. */
const MAX_DIRTY = 8;

/**
 * How a market's records are copied. Copying a record that was itself made by spreading is a
 * slow path in V8 (about 16 ns a key, a market has 33), while spreading an object built by
 * ordinary property adds is fast; so each market keeps such an object, its template, and each
 * new record is a spread of the template with the keys whose values moved since written over
 * it. Only the newest record of a market holds its layout: any other record, and one copied by
 * a reader, is copied the slow way and starts a new layout. Fields are private, so that records
 * compare equal whatever their layouts.
 */
class MarketLayout {
  #owner: object | null = null;
  #template: Fields;
  /** Keys where the owner's values may differ from the template's. */
  #dirty: string[] = [];

  constructor(template: Fields) {
    this.#template = template;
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

  /** The next record after `base` (the owner) with `fields` written over it; the layout moves to it. */
  next(base: Fields, fields: MarketFields | null): Fields {
    const next: Fields = { ...this.#template };
    const dirty = this.#dirty;
    for (let i = 0; i < dirty.length; i++) {
      const key = dirty[i] as string;
      next[key] = base[key];
    }
    if (fields !== null) {
      const { keys, values } = fields;
      for (let i = 0; i < keys.length; i++) {
        const key = keys[i] as string;
        next[key] = values[i];
        if (dirty.includes(key)) continue;
        dirty.push(key);
        // Its value is the base's from now on: the template lets go of the old one (an old runner list).
        this.#template[key] = undefined;
      }
    }
    if (dirty.length > MAX_DIRTY) {
      this.#template = Object.assign({}, next);
      this.#dirty = [];
    }
    return this.own(next);
  }

  own(record: Fields): Fields {
    this.#owner = record;
    (record as { [LAYOUT]?: MarketLayout })[LAYOUT] = this;
    return record;
  }
}

/**
 * A new market record: `base` with `fields` written over it, keys it lacks added at the end in
 * the order given. `base` is not changed.
 */
export function nextMarketRecord(base: object, fields: MarketFields | null): Fields {
  const layout = MarketLayout.of(base);
  if (layout !== null && (fields === null || layout.holds(fields.keys))) return layout.next(base as Fields, fields);
  const merged: Fields = Object.assign({}, base) as Fields;
  if (LAYOUT in merged) (merged as { [LAYOUT]?: MarketLayout })[LAYOUT] = undefined;
  if (fields !== null) fields.keys.forEach((key, i) => (merged[key] = fields.values[i]));
  // Adding keys leaves V8's dictionary layout at this width; a spread of that is a fast object again.
  const template: Fields = { ...merged };
  return new MarketLayout(template).own({ ...template });
}
