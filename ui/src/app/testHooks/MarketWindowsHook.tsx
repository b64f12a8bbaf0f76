import { useEffect } from 'react';
import { openMarketViewWindow, useMarketFunctions, type MarketFunctionsValue } from '../../market-windows';
import { useUserSettings } from '../../storage';

export interface MarketWindowsTestHook {
  readonly value: () => MarketFunctionsValue;
  /** Opens a market the way the market browser does in undock mode. */
  readonly openInWindow: (marketId: string) => Promise<boolean>;
}

/** Hands this window's market functions to a WebDriver test; renders nothing. */
export function MarketWindowsHook() {
  const value = useMarketFunctions();
  const { settings } = useUserSettings();
  useEffect(() => {
    window.__KELVARIN_TEST__ = {
      ...window.__KELVARIN_TEST__,
      marketWindows: {
        value: () => value,
        openInWindow: async (marketId) => {
          const opened = await value.openMarket({ marketId });
          if (!opened) return false;
          await openMarketViewWindow({ settings, market: opened });
          return true;
        },
      },
    };
  }, [value, settings]);
  return null;
}
