import { useState } from 'react';
import { useActiveMarketsState, useCurrentMarket, type MarketState } from '../../market-data';
import { ConfirmModal } from '../../kit';
import { useTranslator } from '../../locales';
import { useMarketFunctions } from '../../market-windows';
import { usePendingBets } from '../triggers/hooks';
import { pendingBetEngine } from '../triggers/page';
import { isLive } from '../triggers/types';
import { moveMarket, orderedMarketIds } from './marketOrder';
import { PanelCard } from './PanelCard';

type Named = { name?: string } | undefined;

const statusColour = (market: MarketState) => {
  if (market.status === 'OPEN') return market.inplay || market.inPlay ? '#a3e635' : '#38bdf8';
  if (market.status === 'SUSPENDED') return '#fca5a5';
  if (market.status === 'CLOSED') return '#ef4444';
  return '#22c55e';
};

function profitBar(market: MarketState) {
  const balance = market.marketBalance;
  if (!balance || typeof balance.profit !== 'number') return 'transparent';
  if (balance.profit > 0) return 'var(--qx-pos, #22c55e)';
  return balance.profit < 0 || balance.cashout ? 'var(--qx-neg, #ef4444)' : 'transparent';
}

const startTime = (market: MarketState) => {
  const at = Date.parse(String(market.marketStartTime ?? ''));
  return Number.isFinite(at) ? new Date(at).toTimeString().slice(0, 5) : '';
};

/** Whether closing the market would drop something the user is still waiting on. */
export function marketHasPending(market: MarketState): boolean {
  const waiting = (market.runners ?? []).some(
    (runner) => (runner.activeOrders?.unmatched?.length ?? 0) > 0 || (runner.activeOrders?.pending?.length ?? 0) > 0,
  );
  return waiting || pendingBetEngine.store.byMarket(String(market.marketId)).some((record) => isLive(record.status));
}

/** The open markets: status, profit colour, reordering by dragging, and closing with a check. */
export function ActiveMarketsNavigator() {
  const t = useTranslator();
  usePendingBets();
  const { activeMarkets } = useActiveMarketsState();
  const { setCurrentActiveMarketId, currentActiveMarketId } = useCurrentMarket();
  const { closeMarket } = useMarketFunctions();
  const [asking, setAsking] = useState<MarketState | null>(null);
  const [, setDragged] = useState(0);
  const [dragging, setDragging] = useState<string | null>(null);
  const ids = orderedMarketIds(Object.keys(activeMarkets));
  const close = (market: MarketState) => {
    if (marketHasPending(market)) setAsking(market);
    else void closeMarket(market as never);
  };
  return (
    <PanelCard title={t('shared.openMarkets')} testId="active-markets-nav">
      <div style={{ maxHeight: 'calc(50vh - 82px)' }} className="flex flex-col gap-0.5 overflow-auto">
        {ids.length === 0 ? <p className="p-1 text-xs text-[var(--qx-t3)]">{t('market.noMarkets')}</p> : null}
        {ids.map((id) => {
          const market = activeMarkets[id] as MarketState;
          const event = (market.event as Named)?.name ?? (market.competition as Named)?.name ?? market.marketName;
          return (
            <div
              key={id}
              data-testid={`active-market-${id}`}
              role="button"
              tabIndex={0}
              draggable
              onDragStart={() => setDragging(id)}
              onDragOver={(event) => event.preventDefault()}
              onDrop={() => {
                if (dragging) moveMarket(dragging, id);
                setDragging(null);
                setDragged((n) => n + 1);
              }}
              onClick={() => setCurrentActiveMarketId(id)}
              onKeyDown={(event) => event.key === 'Enter' && setCurrentActiveMarketId(id)}
              className={`qx-card flex items-center gap-1.5 py-1 pr-1 text-xs ${id === currentActiveMarketId ? 'qx-card--on' : ''}`}
              style={{ borderLeft: `3px solid ${profitBar(market)}` }}
            >
              <span aria-hidden className="h-2 w-2 shrink-0 rounded-full" style={{ background: statusColour(market) }} />
              <span className="min-w-0 flex-1">
                <span className="block truncate font-semibold">{String(event ?? market.marketName ?? id)}</span>
                <span className="block truncate text-[var(--qx-t3)]">{[startTime(market), String(market.marketName ?? '')].filter(Boolean).join(' · ')}</span>
              </span>
              <button
                type="button"
                data-testid={`active-market-close-${id}`}
                className="qx-btn qx-btn--xs qx-btn--ghost"
                title={t('shared.close')}
                onClick={(event) => {
                  event.stopPropagation();
                  close(market);
                }}
              >
                ×
              </button>
            </div>
          );
        })}
      </div>
      {asking ? (
        <ConfirmModal
          onClose={() => setAsking(null)}
          title={t('warnings.closeMarketTitle')}
          description={t('warnings.closeMarketText')}
          confirmText={t('warnings.closeMarketConfirm')}
          cancelText={t('shared.cancel')}
          confirmCallback={() => void closeMarket(asking as never)}
        />
      ) : null}
    </PanelCard>
  );
}
