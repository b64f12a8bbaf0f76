export { LazySettingsModal as SettingsModal } from './LazySettingsModal';
export type { SettingsTab } from './SettingsModal';
export type { PresetMarketService, PresetSources, PresetSport, SampleRunner } from './presetSources';
