import type { ReactNode } from 'react';
import { useEventLivescore } from '../../browser';
import { useMarket } from '../../market-data';
import { useUserSettings } from '../../storage';
import { FootballLivePanel } from './FootballLivePanel';
import { MarketCenterDisplay } from './MarketCenterDisplay';
import { TennisLivePanel } from './TennisLivePanel';

const WIDTH = 'col-span-4';

interface HeaderMarket {
  readonly event?: { readonly id?: string | number; readonly name?: string; readonly openDate?: string };
  readonly competition?: { readonly name?: string };
  readonly eventType?: { readonly id?: string | number };
  readonly marketName?: string;
  readonly runners?: readonly { readonly id?: string; readonly runnerName?: string }[];
}

/** The band across the top of a market: what is open, or its live scoreboard, and the controls. */
export function MarketHeader({ children }: { children?: ReactNode }) {
  const { currentMarket } = useMarket();
  const { settings } = useUserSettings();
  const market = (currentMarket ?? {}) as HeaderMarket;
  const eventId = market.event?.id === undefined ? null : String(market.event.id);
  const live = useEventLivescore(eventId);
  const showLive = (settings as { global?: { showLiveScores?: boolean } }).global?.showLiveScores !== false && live !== undefined;
  const sport = String(market.eventType?.id ?? '');
  const competitionName = market.competition?.name ?? '';

  let left: ReactNode;
  if (showLive && sport === '1') {
    left = <FootballLivePanel event={market.event} competitionName={competitionName} width={WIDTH} live={live} />;
  } else if (showLive && sport === '2') {
    left = <TennisLivePanel event={market.event} competitionName={competitionName} width={WIDTH} live={live} runners={market.runners ?? []} />;
  } else {
    left = (
      <MarketCenterDisplay
        name={market.event?.name ?? market.marketName ?? ''}
        competitionName={competitionName}
        startTime={market.event?.openDate}
        widthClass={WIDTH}
      />
    );
  }
  return (
    <header data-testid="market-header" className="qx-panel grid grid-cols-6 items-center gap-3 px-3 py-2">
      {left}
      <div className="col-span-2 flex items-center justify-end gap-2">{children}</div>
    </header>
  );
}
