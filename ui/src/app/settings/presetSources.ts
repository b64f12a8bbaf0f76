import { createContext, useContext } from 'react';
import { DEFAULT_FAVOURITE_SPORT_IDS, sportsList } from '../../storage';

export interface SampleRunner {
  readonly sortPriority: number;
  readonly runnerName: string;
  readonly dynamic?: boolean;
}

/** What the presets editor asks of the exchange: the market types of a sport and a sample market's runners. */
export interface PresetMarketService {
  getSportMarketTypes(args: { sportId: string }): Promise<readonly string[]>;
  getMarketTypeSampleInfo(args: { sportId: string; marketType: string }): Promise<{ runners: readonly SampleRunner[] } | null>;
}

export interface PresetSport {
  readonly id: string;
  readonly name: string;
}

export interface PresetSources {
  readonly marketService: PresetMarketService | null;
  readonly favouriteSports: readonly PresetSport[];
}

const defaultSports: readonly PresetSport[] = Object.freeze(
  DEFAULT_FAVOURITE_SPORT_IDS.map((id) => ({ id: String(id), name: sportsList.find((sport) => sport.id === id)?.name ?? String(id) })),
);

/** Where the editor gets its sports and runners; a window that has no market service says so with null. */
export const PresetSourcesContext = createContext<PresetSources>({ marketService: null, favouriteSports: defaultSports });

export function usePresetSources(): PresetSources {
  return useContext(PresetSourcesContext);
}

// Page-long caches: a failed load is tried again only once nothing is cached for it.
const sportMarketTypes = new Map<string, Promise<readonly string[]>>();
const sampleRunners = new Map<string, Promise<readonly SampleRunner[]>>();

export function loadSportMarketTypes(service: PresetMarketService, sportId: string): Promise<readonly string[]> {
  let pending = sportMarketTypes.get(sportId);
  if (!pending) {
    pending = service.getSportMarketTypes({ sportId });
    sportMarketTypes.set(sportId, pending);
    pending.catch(() => sportMarketTypes.delete(sportId));
  }
  return pending;
}

export function loadSampleRunners(service: PresetMarketService, sportId: string, marketType: string): Promise<readonly SampleRunner[]> {
  const key = `${sportId}|${marketType}`;
  let pending = sampleRunners.get(key);
  if (!pending) {
    pending = service.getMarketTypeSampleInfo({ sportId, marketType }).then((info) => info?.runners ?? []);
    sampleRunners.set(key, pending);
    pending.catch(() => sampleRunners.delete(key));
  }
  return pending;
}

/** Tests start each case with empty caches. */
export function clearPresetCaches(): void {
  sportMarketTypes.clear();
  sampleRunners.clear();
}
