import { runV2FirstRunReset } from './migrations/firstRunReset';
import { runSettingsMigrations } from './migrations/runSettingsMigrations';
import { storagePage } from './page';

const PEER_HYDRATED_KEYS = ['settings', 'core', 'marketWindowWidth', 'marketDynamicLadderRunnerWidth', 'qx-acceptedTermsAndConditions'];
const DURABLE_BOOT_KEYS = ['marketWindowWidth', 'marketDynamicLadderRunnerWidth', 'lastLadderCount'];

interface BootContext {
  readonly label: string;
  readonly version: string | null;
}

/** Before the first render of every window: the mirror, then what the window starts from. */
export const storageBootSteps = [
  { name: 'install storage mirror', run: () => storagePage.installCrossWindowStorageMirror() },
  {
    name: 'request storage from other windows',
    run: ({ label }: BootContext) => (label === 'main' ? undefined : storagePage.requestCrossWindowHydration(PEER_HYDRATED_KEYS)),
  },
  { name: 'hydrate from the shared store', run: () => storagePage.hydrateLocalFromSharedKv(DURABLE_BOOT_KEYS) },
];

/** Main window only, in this order, once the app version is known. */
export const migrationBootSteps = [
  { name: 'first-run storage reset', run: () => runV2FirstRunReset(window.localStorage) },
  {
    name: 'settings migrations',
    run: ({ version }: BootContext) =>
      runSettingsMigrations({ local: () => window.localStorage, writeStorage: storagePage.writeStorage }, version),
  },
  { name: 'per-market compaction', run: ({ version }: BootContext) => storagePage.compactPerMarketStorage(version) },
];
