import { useMarketStatic } from '../../market-data';
import { useTranslator } from '../../locales';
import { usePendingBets } from '../triggers/hooks';
import { pendingBetEngine } from '../triggers/page';
import { isLive } from '../triggers/types';

const LABEL: Readonly<Record<string, string>> = {
  stop_loss: 'market.settings.stopLoss',
  tick_offset: 'market.settings.tickOffset',
  fill_kill: 'market.settings.fillKill',
};

/** The current market's live triggers, each with its target and state, and a way to disarm it. */
export function ArmedTriggers() {
  const t = useTranslator();
  usePendingBets();
  const { marketId } = useMarketStatic();
  if (!marketId) return null;
  const records = pendingBetEngine.store.byMarket(marketId).filter((record) => isLive(record.status));
  return (
    <ul data-testid="armed-triggers" className="flex flex-col gap-0.5 text-xs">
      {records.map((record) => (
        <li key={record.id} data-testid="trigger-row" data-type={record.type} data-status={record.status} className="qx-card flex items-center gap-2 px-2 py-0.5">
          <span className="font-semibold">{t(LABEL[record.type] ?? record.type)}</span>
          <span className="tabular-nums">{record.side} @ {record.targetPrice ?? '—'}</span>
          <span className="text-[var(--qx-t3)]">{record.status}</span>
          <button type="button" className="qx-btn qx-btn--xs qx-btn--ghost ml-auto" title={t('shared.cancel')} onClick={() => pendingBetEngine.cancel(record.id)}>
            ×
          </button>
        </li>
      ))}
    </ul>
  );
}
