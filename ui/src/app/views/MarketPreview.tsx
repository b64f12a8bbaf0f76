import { useState } from 'react';
import {
  callTradeForMarket, GridView, HedgingModeToggle, MarketBalancePanel, MarketHeader, MarketSwitcher, MarketViewSelect, PersistenceTypeMenu,
  TotalMatchedChip, type MarketView,
} from '../../market-windows';
import { useMarket } from '../../market-data';
import { useUserSettings } from '../../storage';
import { useServices } from '../providers/Services';

/** The market header over the grid of the window's current market, for the end-to-end tests of a test build. */
export default function MarketPreview() {
  const market = useMarket();
  const { settings } = useUserSettings();
  const { betService, locationService } = useServices();
  const [marketView, setMarketView] = useState<MarketView>('grid');
  const [shouldCenter, setShouldCenter] = useState(false);
  const [isTrading, setIsTrading] = useState(false);
  const format = (value: number) => locationService?.formatCurrency(value) ?? value.toFixed(2);
  const current = market.currentMarket;
  if (!current) return <main data-testid="market-preview" className="p-2 text-xs">No market</main>;
  const definitions = market.marketDefinitions as Readonly<Record<string, unknown>>;
  const trade = () => {
    if (!betService) return;
    setIsTrading(true);
    void callTradeForMarket({
      trades: Object.fromEntries((market.trades ?? []).map((t) => [t.selectionId, { trade: t.trade ?? undefined }])),
      currentMarket: current, marketDefinitions: definitions, settings, betService, unMatchedBets: (market.unMatchedBets ?? []).filter((bet) => bet.betId !== undefined).map((bet) => ({ ...bet, betId: bet.betId as string })),
    }).finally(() => setIsTrading(false));
  };
  return (
    <main data-testid="market-preview" className="flex h-full flex-col gap-2 overflow-auto p-2">
      <MarketHeader>
        <div className="flex flex-col items-end gap-1">
          <div className="flex items-center gap-1">
            <MarketSwitcher />
            <MarketViewSelect marketView={marketView} setMarketView={setMarketView} />
            <HedgingModeToggle marketDefinitions={definitions} setMarketDefinitions={(patch) => market.setMarketDefinitions((d) => ({ ...d, ...patch }) as typeof d)} />
            <PersistenceTypeMenu marketDefinitions={definitions} setMarketDefinitions={(patch) => market.setMarketDefinitions((d) => ({ ...d, ...patch }) as typeof d)} menuPlacementClassName="right-0" />
            <TotalMatchedChip formatCurrency={format} />
          </div>
          <MarketBalancePanel
            status={current.status}
            eventTypeId={(current.eventType as { id?: string } | undefined)?.id}
            profit={Number(market.marketBalance?.profit) || 0}
            tradesValue={{ show: market.tradesValue?.show, value: market.tradesValue?.value ?? undefined }}
            isTrading={isTrading}
            formatCurrency={format}
            onTrade={trade}
          />
        </div>
      </MarketHeader>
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
