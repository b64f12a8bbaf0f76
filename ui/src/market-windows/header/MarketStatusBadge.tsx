import { IoInformationCircleOutline } from 'react-icons/io5';
import { useTranslator } from '../../locales';
import { useMarketSelector } from '../../market-data';
import { upper } from '../grid/gridRunner';

interface BadgeMarket {
  readonly status?: string;
  readonly inPlay?: boolean;
  readonly inplay?: boolean;
  readonly suspendReason?: string;
}

/** The badge's colour and translation key for a market's status and play state. */
export function statusBadge(market: BadgeMarket, slim: boolean): { className: string; key: string } {
  const status = upper(market.status);
  const group = slim ? 'market.shortStatus' : 'market.status';
  const live = market.inPlay === true || market.inplay === true;
  if (status === 'OPEN') return live ? { className: 'bg-lime-600', key: `${group}.live` } : { className: 'bg-sky-400', key: `${group}.open` };
  if (status === 'SUSPENDED') return { className: 'bg-red-400', key: `${group}.suspended` };
  if (status === 'CLOSED') return { className: 'bg-red-500', key: `${group}.closed` };
  return { className: 'bg-green-300', key: `market.status.${status.toLowerCase()}` };
}

export function MarketStatusBadge({ slim = false }: { slim?: boolean }) {
  const t = useTranslator();
  const market = useMarketSelector(
    (value) => {
      const m = (value?.currentMarket ?? {}) as BadgeMarket;
      return { status: m.status, inPlay: m.inPlay, inplay: m.inplay, suspendReason: m.suspendReason };
    },
    (a, b) => a.status === b.status && a.inPlay === b.inPlay && a.inplay === b.inplay && a.suspendReason === b.suspendReason,
  );
  const { className, key } = statusBadge(market, slim);
  return (
    <div className="relative flex flex-col items-center">
      <span data-testid="market-status" className={`${className} rounded font-bold text-black ${slim ? 'px-1 text-[10px]' : 'px-2 py-0.5 text-xs'}`}>
        {t(key)}
      </span>
      {upper(market.status) === 'SUSPENDED' && market.suspendReason ? (
        <span data-testid="market-suspend-reason" className="mt-1 flex items-center gap-0.5 rounded bg-[var(--qx-s3)] px-1 text-[10px]">
          <IoInformationCircleOutline title={t('shared.reasonOfSuspended')} />
          {market.suspendReason}
        </span>
      ) : null}
    </div>
  );
}
