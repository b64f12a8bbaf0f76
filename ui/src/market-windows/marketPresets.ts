// Per sport and market type, the runners a user wants a market window to show.
export interface PresetRunner {
  readonly sortPriority?: number | null;
  readonly runnerName?: string | null;
}

export interface MarketPreset {
  readonly runners?: readonly PresetRunner[] | null;
}

export interface MarketPresets {
  readonly enabled?: boolean | null;
  readonly bySport?: Readonly<Record<string, Readonly<Record<string, MarketPreset | null | undefined>> | null | undefined>> | null;
}

type Known = string | number | null | undefined;

const isKnown = (value: Known) => value !== null && value !== undefined && String(value) !== '';

export function getMarketPreset(presets: MarketPresets | null | undefined, sportId: Known, marketType: Known): MarketPreset | null {
  if (!presets?.enabled || !isKnown(sportId) || !isKnown(marketType)) return null;
  return presets.bySport?.[String(sportId)]?.[String(marketType)] ?? null;
}

/** "off", "pending" while the market is not yet known, "none", or a key that changes with the preset. */
export function getMarketPresetState(presets: MarketPresets | null | undefined, sportId: Known, marketType: Known): string {
  if (!presets?.enabled) return 'off';
  if (!isKnown(sportId) || !isKnown(marketType)) return 'pending';
  const runners = getMarketPreset(presets, sportId, marketType)?.runners;
  if (!runners?.length) return 'none';
  return [String(sportId), String(marketType), JSON.stringify(runners)].join('|');
}

interface MarketRunner {
  readonly selectionId: number | string;
  readonly sortPriority?: number | null;
  readonly runnerName?: string | null;
}

/** The market's selection ids of the preset's runners, by runner number first and then by name. */
export function matchPresetRunners(
  presetRunners: readonly PresetRunner[] | null | undefined, marketRunners: readonly MarketRunner[] | null | undefined,
): Array<number | string> {
  if (!presetRunners?.length || !marketRunners?.length) return [];
  const ids: Array<number | string> = [];
  for (const wanted of presetRunners) {
    const match =
      marketRunners.find((runner) => runner.sortPriority === wanted.sortPriority) ??
      (wanted.runnerName ? marketRunners.find((runner) => runner.runnerName === wanted.runnerName) : undefined);
    if (match && !ids.includes(match.selectionId)) ids.push(match.selectionId);
  }
  return ids;
}
