// Cross-window storage, the settings tree and the constants every feature shares.
export {
  broadcastMirrorUpdate, compactPerMarketStorage, hydrateLocalFromSharedKv, installCrossWindowStorageMirror, readSharedKv,
  readStorage, relieveStoragePressure, removeSharedKvKeys, removeStorage, requestCrossWindowHydration, sendMirrorUpdateTo,
  storagePage, useStorage, writeStorage,
} from './page';
export { getOwnWindowLabel } from './browserEnv';
export { SharedWidthKeys } from './SharedWidthKeys';
export { createStoragePage } from './storagePage';
export type { StoragePage } from './storagePage';
export type { StorageEnv } from './storageEnv';
export {
  COMPACTED_FOR_KEY, GUARDED_MIRROR_KEYS, HOOK_OWNED_KEYS, isWindowLabel, LAST_USED_RUNNER_CONTROLS_KEY, MARKET_DEFINITIONS_KEY,
  PER_MARKET_CAP, perMarketKey, RUNNER_OVERRIDES_KEY, SELECTED_STAKE_KEY, windowCollapseKey,
} from './keys';
export { fromStoredText, quotaErrorOf, toStoredText, updatedAtKey } from './storedText';
export { capPerMarketMap, setCappedEntry } from './perMarketMaps';
export { compactMarketDefinitions, dropEmptyOverrides } from './marketDefinitionCompaction';
export { storageBootSteps, migrationBootSteps } from './bootSteps';

export { ALWAYS_ON_TOP_ON_OPEN_PATH, defaultSettings } from './settings/defaultSettings';
export type { Settings } from './settings/defaultSettings';
export { mergeById } from './settings/mergeById';
export { UserSettingsContext, UserSettingsProvider, useUserSettings } from './settings/UserSettingsProvider';
export type { UserSettingsValue } from './settings/UserSettingsProvider';

export { runSettingsMigrations } from './migrations/runSettingsMigrations';
export { MIGRATION_STORAGE_KEYS } from './migrations/migrationValues';
export { SETTINGS_MIGRATIONS } from './migrations/settingsMigrations';
export { runV2FirstRunReset } from './migrations/firstRunReset';

export * from './constants/domain';
export * from './constants/predicates';
export * from './constants/options';
export * from './constants/marketDefaults';
export * from './constants/sports';
export * from './presets';
