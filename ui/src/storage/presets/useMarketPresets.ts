import { useCallback, useMemo } from 'react';
import { useUserSettings } from '../settings/UserSettingsProvider';
import { presetOf, withoutPreset, withPresetRunners, type MarketPreset, type PresetRunner } from './marketPresets';

export interface MarketPresetsValue {
  readonly enabled: boolean;
  readonly setEnabled: (enabled: boolean) => void;
  readonly getPreset: (sportId: string, marketType: string) => MarketPreset | null;
  readonly setPresetRunners: (sportId: string, marketType: string, runners: readonly PresetRunner[]) => void;
  readonly clearPreset: (sportId: string, marketType: string) => void;
  readonly marketPresets: unknown;
}

/** The presets of the settings tree and their changes. */
export function useMarketPresets(): MarketPresetsValue {
  const { settings, updateSettings } = useUserSettings();
  const marketPresets = (settings as { marketPresets?: { enabled?: unknown; bySport?: unknown } }).marketPresets;
  const bySport = marketPresets?.bySport;
  const setEnabled = useCallback((enabled: boolean) => updateSettings('marketPresets.enabled', enabled), [updateSettings]);
  const getPreset = useCallback((sportId: string, marketType: string) => presetOf(bySport, sportId, marketType), [bySport]);
  const setPresetRunners = useCallback(
    (sportId: string, marketType: string, runners: readonly PresetRunner[]) =>
      updateSettings('marketPresets.bySport', withPresetRunners(bySport, sportId, marketType, runners)),
    [bySport, updateSettings],
  );
  const clearPreset = useCallback(
    (sportId: string, marketType: string) => updateSettings('marketPresets.bySport', withoutPreset(bySport, sportId, marketType)),
    [bySport, updateSettings],
  );
  return useMemo(
    () => ({ enabled: marketPresets?.enabled === true, setEnabled, getPreset, setPresetRunners, clearPreset, marketPresets }),
    [marketPresets, setEnabled, getPreset, setPresetRunners, clearPreset],
  );
}
