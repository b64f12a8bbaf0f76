import type { CompetitionGroup, HomeRow } from '../lists/rowTypes';
import { ALPHA3_TO_ALPHA2 } from './alpha3';

export const INTERNATIONAL_KEY = '__international__';
export const NO_COUNTRY_KEY = '__none__';

/** Two letters stay, three are looked up; anything else is no code. */
export function countryCodeOf(value: unknown): string | null {
  const text = String(value ?? '').trim().toUpperCase();
  if (/^[A-Z]{2}$/.test(text)) return text;
  if (/^[A-Z]{3}$/.test(text)) return ALPHA3_TO_ALPHA2[text] ?? null;
  return null;
}

export function countryKeyOf(region: string, groupCountry: unknown): { key: string; code: string | null } {
  if (region.trim().toUpperCase() === 'INTERNATIONAL') return { key: INTERNATIONAL_KEY, code: null };
  const code = countryCodeOf(region) ?? countryCodeOf(groupCountry);
  return { key: code ?? NO_COUNTRY_KEY, code };
}

export interface TreeCountry {
  readonly key: string;
  readonly code: string | null;
  readonly competitions: readonly CompetitionGroup[];
  readonly eventCount: number;
}

/** Countries in the order of their first competition, each with its competitions and events counted. */
export function treeCountries(groups: readonly CompetitionGroup[], regions: ReadonlyMap<string, string>): TreeCountry[] {
  const countries = new Map<string, { key: string; code: string | null; competitions: CompetitionGroup[]; eventCount: number }>();
  for (const group of groups) {
    const { key, code } = countryKeyOf(regions.get(group.id) ?? '', group.events[0]?.event?.countryCode);
    const country = countries.get(key) ?? { key, code, competitions: [], eventCount: 0 };
    countries.set(key, country);
    country.competitions.push(group);
    country.eventCount += group.events.length;
  }
  return [...countries.values()];
}

const anonKeys = new WeakMap<object, string>();
let anonCount = 0;

/** The open-state key of an event row. */
export function rowKeyOf(row: HomeRow): string {
  const id = row.rowId ?? row.marketId ?? row.event?.id;
  if (id !== undefined && id !== null && id !== '') return String(id);
  const name = row.event?.name ?? row.name;
  if (name || row.marketStartTime) return `${name ?? ''}@${row.marketStartTime ?? ''}`;
  let key = anonKeys.get(row);
  if (!key) {
    anonCount += 1;
    key = `anon:${anonCount}`;
    anonKeys.set(row, key);
  }
  return key;
}

export interface OpenState {
  readonly open: ReadonlySet<string>;
  readonly closed: ReadonlySet<string>;
}

/** Opens or closes a node; opening also opens `along` unless the user closed them before. */
export function toggledNode(state: OpenState, key: string, along: readonly string[] = []): OpenState {
  const open = new Set(state.open);
  const closed = new Set(state.closed);
  if (open.has(key)) {
    open.delete(key);
    closed.add(key);
  } else {
    open.add(key);
    closed.delete(key);
    for (const other of along) if (!closed.has(other)) open.add(other);
  }
  return { open, closed };
}
