import type { MarketDataTestHook } from './MarketDataHook';
import type { SessionTestHook } from './SessionHook';
import type { SettingsTestHook } from './SettingsHook';

/** Test builds only: what end-to-end tests may reach of a page's own providers. */
export interface KelvarinTestHooks {
  settings?: SettingsTestHook;
  session?: SessionTestHook;
  marketData?: MarketDataTestHook;
}

declare global {
  interface Window {
    __KELVARIN_TEST__?: KelvarinTestHooks;
  }
}
