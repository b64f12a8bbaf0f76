import type { ReactNode } from 'react';
import { MarketFunctionsProvider } from '../../market-windows';
import { currentWindowLabel } from '../../shell';
import { MarketWindowsHook } from '../testHooks/MarketWindowsHook';
import { testMarketSource } from '../testHooks/testMarketSource';

/**
 * The market windows of this window. The exchange's market service is handed in here once it
 * is part of the services; test builds open the markets their tests store.
 */
export function MarketWindows({ children }: { children: ReactNode }) {
  const source = __KELVARIN_TEST_BUILD__ ? testMarketSource : null;
  return (
    <MarketFunctionsProvider label={currentWindowLabel() ?? 'main'} source={source}>
      {__KELVARIN_TEST_BUILD__ ? <MarketWindowsHook /> : null}
      {children}
    </MarketFunctionsProvider>
  );
}
