import { useState } from 'react';
import { GridView, MarketCentreHeader, type MarketView } from '../../market-windows';
import { useMarket } from '../../market-data';
import { useUserSettings } from '../../storage';
import { useServices } from '../providers/Services';

/** The market header over the grid of the window's current market, for the end-to-end tests of a test build. */
export default function MarketPreview() {
  const market = useMarket();
  const { settings } = useUserSettings();
  const { betService } = useServices();
  const [marketView, setMarketView] = useState<MarketView>('grid');
  const [shouldCenter, setShouldCenter] = useState(false);
  const current = market.currentMarket;
  if (!current) return <main data-testid="market-preview" className="p-2 text-xs">No market</main>;
  const definitions = market.marketDefinitions as Readonly<Record<string, unknown>>;
  return (
    <main data-testid="market-preview" className="flex h-full flex-col gap-2 overflow-auto p-2">
      <MarketCentreHeader marketView={marketView} setMarketView={setMarketView} onCentre={() => setShouldCenter(true)} />
      {marketView === 'grid' ? (
        <GridView
          currentMarket={current}
          marketPnL={market.marketPnL ?? {}}
          selectedBetStake={market.marketSelectedBetStake ?? { id: 0, value: 10 }}
          marketDefinitions={definitions}
          shouldCenter={shouldCenter}
          setShouldCenter={setShouldCenter}
          betService={betService}
          settings={settings}
        />
      ) : (
        <p className="p-2 text-xs text-[var(--qx-t3)]">Ladders</p>
      )}
    </main>
  );
}
