import { useEffect, useState } from 'react';
import { useServices } from '../../app/providers/Services';
import { useMarket } from '../../market-data';
import { useUserSettings } from '../../storage';
import { GridView } from '../grid/GridView';

/** The grid of the window's current market; each new centre request re-centres it. */
export function MarketGrid({ centreRequest }: { centreRequest: number }) {
  const { currentMarket, marketPnL, marketSelectedBetStake, marketDefinitions } = useMarket();
  const { settings } = useUserSettings();
  const { betService } = useServices();
  const [shouldCenter, setShouldCenter] = useState(false);
  useEffect(() => {
    if (centreRequest > 0) setShouldCenter(true);
  }, [centreRequest]);
  if (!currentMarket) return null;
  return (
    <div data-testid="grid-view-place" className="min-w-0 flex-1 overflow-auto">
      <GridView
        currentMarket={currentMarket}
        marketPnL={marketPnL ?? {}}
        selectedBetStake={marketSelectedBetStake ?? null}
        marketDefinitions={marketDefinitions as Readonly<Record<string, unknown>>}
        shouldCenter={shouldCenter}
        setShouldCenter={setShouldCenter}
        betService={betService}
        settings={settings}
      />
    </div>
  );
}
