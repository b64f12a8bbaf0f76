import { useEffect } from 'react';
import { useActiveMarketIds, useCurrentMarket } from '../../market-data';
import { useMarketFunctions } from '../../market-windows';
import { useUserSettings } from '../../storage';

/**
 * With undock mode off "main" shows the market it opens on its market page: the markets the
 * market functions open become its market data's open and current ones, which then load them.
 */
export function MarketPageSync() {
  const { openIds, currentMarketId } = useMarketFunctions();
  const { setActiveMarketIds } = useActiveMarketIds();
  const { setCurrentActiveMarketId } = useCurrentMarket();
  const { settings } = useUserSettings();
  const undockMode = settings.global?.undockMode !== false;
  useEffect(() => {
    if (undockMode) return;
    setActiveMarketIds((ids) => {
      const added = openIds.filter((id) => !ids.includes(id));
      return added.length ? [...ids, ...added] : ids;
    });
  }, [undockMode, openIds, setActiveMarketIds]);
  useEffect(() => {
    if (!undockMode && currentMarketId !== null) setCurrentActiveMarketId(currentMarketId);
  }, [undockMode, currentMarketId, setCurrentActiveMarketId]);
  return null;
}
