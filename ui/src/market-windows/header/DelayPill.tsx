import { IoTimeOutline } from 'react-icons/io5';
import { useTranslator } from '../../locales';
import { useMarketSelector } from '../../market-data';

/** The market's bet delay, only when it has one; price ticks do not redraw it. */
export function DelayPill() {
  const t = useTranslator();
  const delay = useMarketSelector((value) => Number((value?.currentMarket as { betDelay?: unknown } | null)?.betDelay) || 0);
  if (!delay) return null;
  return (
    <span data-testid="market-delay" className="mt-1 inline-flex items-center gap-0.5 rounded bg-[var(--qx-warn-wash)] px-1.5 text-xs text-[var(--qx-warn-text)]">
      <IoTimeOutline />
      {delay}
      <small>{t('metrics.seconds')}</small>
    </span>
  );
}
