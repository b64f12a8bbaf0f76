// Market presets: which runners a market of a sport and type opens with, kept in the settings tree.

export interface PresetRunner {
  readonly sortPriority: number;
  readonly runnerName: string;
}
export interface MarketPreset {
  readonly runners: readonly PresetRunner[];
}
export type PresetsBySport = Readonly<Record<string, Readonly<Record<string, MarketPreset>>>>;

export const DEFAULT_FAVOURITE_MARKET_TYPES: readonly string[] = Object.freeze(['MATCH_ODDS', 'WIN', 'ANTEPOST_WIN', 'MONEY_LINE']);

const asRecord = (value: unknown): Record<string, unknown> =>
  value && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : {};

/** The stored preset of a sport and market type, or null. */
export function presetOf(bySport: unknown, sportId: string, marketType: string): MarketPreset | null {
  const entry = asRecord(asRecord(bySport)[String(sportId)])[marketType];
  return entry && typeof entry === 'object' && Array.isArray((entry as MarketPreset).runners) ? (entry as MarketPreset) : null;
}

/** `bySport` with the preset of one sport and type set to these runners, the others kept. */
export function withPresetRunners(bySport: unknown, sportId: string, marketType: string, runners: readonly PresetRunner[]): PresetsBySport {
  const all = asRecord(bySport);
  const sport = asRecord(all[String(sportId)]);
  return { ...all, [String(sportId)]: { ...sport, [marketType]: { runners: [...runners] } } } as PresetsBySport;
}

/** `bySport` without the preset of one sport and type, and without the sport once it has none. */
export function withoutPreset(bySport: unknown, sportId: string, marketType: string): PresetsBySport {
  const all = { ...asRecord(bySport) };
  const sport = { ...asRecord(all[String(sportId)]) };
  delete sport[marketType];
  if (Object.keys(sport).length === 0) delete all[String(sportId)];
  else all[String(sportId)] = sport;
  return all as PresetsBySport;
}

/** The list with `code` removed when present (compared as text), else appended. */
export function toggledFavouriteMarketType(list: readonly string[], code: string): string[] {
  const text = String(code);
  return list.some((entry) => String(entry) === text) ? list.filter((entry) => String(entry) !== text) : [...list, code];
}

/** A market type code as a label: "OVER_UNDER_25" is "Over/Under 2.5", "MATCH_ODDS" is "Match Odds". */
export function formatMarketTypeLabel(code: string | null | undefined): string {
  if (!code) return '';
  const overUnder = /^OVER_UNDER_(\d)(\d)$/.exec(code);
  if (overUnder) return `Over/Under ${overUnder[1]}.${overUnder[2]}`;
  const firstHalf = /^FIRST_HALF_GOALS_(\d)(\d)$/.exec(code);
  if (firstHalf) return `First Half Goals ${firstHalf[1]}.${firstHalf[2]}`;
  return code
    .split('_')
    .filter(Boolean)
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1).toLowerCase())
    .join(' ');
}

/** Swaps the runner at `index` with its neighbour (-1 up, +1 down); unchanged at the ends. */
export function movedRunner(runners: readonly PresetRunner[], index: number, step: -1 | 1): PresetRunner[] {
  const target = index + step;
  if (index < 0 || index >= runners.length || target < 0 || target >= runners.length) return [...runners];
  const next = [...runners];
  [next[index], next[target]] = [next[target]!, next[index]!];
  return next;
}
