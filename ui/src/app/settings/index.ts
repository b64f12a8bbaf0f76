export { SETTINGS_TABS, SettingsModal } from './SettingsModal';
export type { SettingsTab } from './SettingsModal';
export { MarketPresetsSection } from './MarketPresetsSection';
export { PresetSourcesContext, usePresetSources } from './presetSources';
export type { PresetMarketService, PresetSources, PresetSport, SampleRunner } from './presetSources';
