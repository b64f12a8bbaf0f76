import type { OrdersTestHook } from './OrdersHook';
import type { MarketWindowsTestHook } from './MarketWindowsHook';
import type { BrowserTestHook } from './BrowserHook';
import type { MarketDataTestHook } from './MarketDataHook';
import type { SessionTestHook } from './SessionHook';
import type { SoundEventRecord } from './recordingSoundLibrary';
import type { SettingsTestHook } from './SettingsHook';

/** Test builds only: what end-to-end tests may reach of a page's own providers. */
export interface KelvarinTestHooks {
  settings?: SettingsTestHook;
  session?: SessionTestHook;
  orders?: OrdersTestHook;
  marketWindows?: MarketWindowsTestHook;
  browser?: BrowserTestHook;
  sounds?: SoundEventRecord[];
  openSettings?: (tab?: string) => void;
  marketData?: MarketDataTestHook;
}

declare global {
  interface Window {
    __KELVARIN_TEST__?: KelvarinTestHooks;
  }
}
