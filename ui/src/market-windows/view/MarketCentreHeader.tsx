import { useState } from 'react';
import { IoLocateOutline } from 'react-icons/io5';
import { useServices } from '../../app/providers/Services';
import { useMarket } from '../../market-data';
import { useUserSettings } from '../../storage';
import { callTradeForMarket, marketTradeRequest } from '../header/controls/callTradeForMarket';
import { HeaderIconButton } from '../header/controls/HeaderIconButton';
import { HedgingModeToggle } from '../header/controls/HedgingModeToggle';
import { MarketBalancePanel } from '../header/controls/MarketBalancePanel';
import { MarketSwitcher } from '../header/controls/MarketSwitcher';
import { MarketViewSelect, type MarketView } from '../header/controls/MarketViewSelect';
import { PersistenceTypeMenu } from '../header/controls/PersistenceTypeMenu';
import { MarketHeader } from '../header/MarketHeader';
import { TotalMatchedChip } from '../header/TotalMatchedChip';

interface MarketCentreHeaderProps {
  readonly marketView: MarketView;
  readonly setMarketView: (view: MarketView) => void;
  readonly onCentre: () => void;
}

/** The market header of the market page with its tools, balance and view choice. */
export function MarketCentreHeader({ marketView, setMarketView, onCentre }: MarketCentreHeaderProps) {
  const market = useMarket();
  const { settings } = useUserSettings();
  const { betService, locationService } = useServices();
  const [isTrading, setIsTrading] = useState(false);
  const format = (value: number) => locationService?.formatCurrency(value) ?? value.toFixed(2);
  const current = market.currentMarket;
  const definitions = market.marketDefinitions as Readonly<Record<string, unknown>>;
  const patchDefinitions = (patch: Readonly<Record<string, unknown>>) => market.setMarketDefinitions((d) => ({ ...d, ...patch }) as typeof d);
  const trade = () => {
    const request = marketTradeRequest(market, settings, betService);
    if (!request) return;
    setIsTrading(true);
    void callTradeForMarket(request).finally(() => setIsTrading(false));
  };
  return (
    <MarketHeader>
      <div className="flex flex-col items-end gap-1">
        <div className="flex items-center gap-1">
          <MarketSwitcher />
          <TotalMatchedChip formatCurrency={format} />
          <PersistenceTypeMenu marketDefinitions={definitions} setMarketDefinitions={patchDefinitions} menuPlacementClassName="right-0" />
          <div className="w-7">
            <HeaderIconButton testId="market-center-centre" label="market.settings.centerLadder" icon={IoLocateOutline} onClick={onCentre} />
          </div>
          <HedgingModeToggle marketDefinitions={definitions} setMarketDefinitions={patchDefinitions} />
          <MarketViewSelect marketView={marketView} setMarketView={setMarketView} />
        </div>
        {current ? (
          <MarketBalancePanel
            status={current.status}
            eventTypeId={(current.eventType as { id?: string } | undefined)?.id}
            profit={Number(market.marketBalance?.profit) || 0}
            tradesValue={{ show: market.tradesValue?.show, value: market.tradesValue?.value ?? undefined }}
            isTrading={isTrading}
            formatCurrency={format}
            onTrade={trade}
          />
        ) : null}
      </div>
    </MarketHeader>
  );
}
