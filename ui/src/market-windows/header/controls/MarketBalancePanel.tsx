import { useTranslator } from '../../../locales';
import { upper } from '../../grid/gridRunner';

export const RACING_EVENT_TYPES = new Set(['7', '4339']);

interface MarketBalancePanelProps {
  readonly status?: string;
  readonly eventTypeId?: string | number;
  readonly profit: number;
  readonly tradesValue: { readonly show?: boolean; readonly value?: number };
  readonly isTrading: boolean;
  readonly formatCurrency: (value: number) => string;
  readonly onTrade: () => void;
}

/** The market's profit, what trading out would lock in, and the Trade button. */
export function MarketBalancePanel({ status, eventTypeId, profit, tradesValue, isTrading, formatCurrency, onTrade }: MarketBalancePanelProps) {
  const t = useTranslator();
  const state = upper(status);
  const stopped = state === 'SUSPENDED' || state === 'CLOSED';
  const rounded = Math.round(profit * 100) / 100;
  const colour = rounded > 0 ? 'text-green-400' : rounded < 0 ? 'text-red-400' : 'text-white';
  const racing = RACING_EVENT_TYPES.has(String(eventTypeId ?? ''));
  const disabled = !tradesValue.show || isTrading || stopped;
  const tone = disabled ? 'bg-[var(--qx-s3)]' : rounded > 0 ? 'bg-green-600' : rounded < 0 ? 'bg-red-600' : 'bg-[var(--qx-s3)]';
  return (
    <div data-testid="market-balance" className="flex items-center gap-2 rounded bg-primary-900 px-2 py-1 text-xs">
      <div className="flex flex-col">
        <span className="text-[10px] text-[var(--qx-t3)]">{t('market.marketBalance')}</span>
        {stopped ? (
          <span className={`rounded px-1 ${state === 'SUSPENDED' ? 'bg-red-300' : 'bg-red-500'} text-black`}>{t(`market.status.${state.toLowerCase()}`)}</span>
        ) : (
          <span data-testid="market-profit" className={`font-bold ${colour}`}>{formatCurrency(rounded)}</span>
        )}
      </div>
      {!stopped ? <span data-testid="trade-value">{tradesValue.show ? formatCurrency(Number(tradesValue.value) || 0) : ''}</span> : null}
      {racing ? null : (
        <button type="button" data-testid="trade-button" disabled={disabled} className={`rounded px-2 py-0.5 font-semibold ${tone} disabled:opacity-50`} onClick={onTrade}>
          Trade ⇆
        </button>
      )}
    </div>
  );
}
