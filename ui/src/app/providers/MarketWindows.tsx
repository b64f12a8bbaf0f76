import { useMemo, type ReactNode } from 'react';
import { MarketFunctionsProvider, type MarketSource } from '../../market-windows';
import { currentWindowLabel } from '../../shell';
import { MarketWindowsHook } from '../testHooks/MarketWindowsHook';
import { testMarketSource } from '../testHooks/testMarketSource';
import { MarketPageSync } from './MarketPageSync';
import { useServices } from './Services';

/**
 * The market windows of this window, opened through the session's market service; test builds
 * open the markets their tests store first.
 */
export function MarketWindows({ children }: { children: ReactNode }) {
  const { marketService } = useServices();
  const isMainWindow = (currentWindowLabel() ?? 'main') === 'main';
  const source = useMemo(() => {
    const exchange = marketService as unknown as MarketSource | null;
    return __KELVARIN_TEST_BUILD__ ? testMarketSource(exchange) : exchange;
  }, [marketService]);
  return (
    <MarketFunctionsProvider label={currentWindowLabel() ?? 'main'} source={source}>
      {__KELVARIN_TEST_BUILD__ ? <MarketWindowsHook /> : null}
      {isMainWindow ? <MarketPageSync /> : null}
      {children}
    </MarketFunctionsProvider>
  );
}
