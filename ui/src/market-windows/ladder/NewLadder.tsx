import { useMemo, type ReactNode } from 'react';
import { useActiveMarketsStore, useMarketStatic } from '../../market-data';
import { useCountdownStore } from '../../orders';
import { currentWindowLabel } from '../../shell';
import { useUserSettings } from '../../storage';
import { MAIN_LABEL } from '../windowLabels';
import { LadderCanvas, type CentreRequest } from './LadderCanvas';
import { marketLadderFeed } from './marketFeed';
import type { LadderSettingsTree } from './model/ladderLayout';
import { useScrollToLadderOptional } from './scroll/ScrollToLadder';

export interface NewLadderProps {
  readonly marketId?: string;
  readonly selectionId: string | number;
  readonly shouldCenter?: boolean | CentreRequest | null;
  readonly setShouldCenter?: (value: false) => void;
  readonly cellWidthOverride?: number | null;
  readonly minimapWidthOverride?: number | null;
  /** Layers over the ladder body, such as the mouse trading layer. */
  readonly children?: ReactNode;
}

/** The price ladder of one runner of the window's market. */
export function NewLadder({ marketId: ownMarketId, selectionId, shouldCenter, setShouldCenter, cellWidthOverride, minimapWidthOverride, children }: NewLadderProps) {
  const market = useMarketStatic();
  const marketId = ownMarketId ?? market.marketId ?? '';
  const id = String(selectionId);
  const markets = useActiveMarketsStore();
  const countdowns = useCountdownStore();
  const { settings } = useUserSettings();
  const label = currentWindowLabel() ?? '';
  const feed = useMemo(() => marketLadderFeed({ markets, marketId, selectionId: id, countdowns }), [markets, marketId, id, countdowns]);
  const controls = market.resolveRunnerControls(id, marketId);
  const scroll = useScrollToLadderOptional();
  return (
    <LadderCanvas
      marketId={marketId}
      selectionId={id}
      feed={feed}
      settings={settings as unknown as LadderSettingsTree}
      hedge={controls.hedge}
      windowLabel={label}
      undocked={label !== MAIN_LABEL}
      cellWidthOverride={cellWidthOverride}
      minimapWidthOverride={minimapWidthOverride}
      shouldCenter={shouldCenter}
      setShouldCenter={setShouldCenter}
      recenterTick={scroll?.recenterTick}
      scrollToOdd={scroll?.scrollToOdd}
      setScrollToOdd={scroll?.setScrollToOdd}
    >
      {children}
    </LadderCanvas>
  );
}
