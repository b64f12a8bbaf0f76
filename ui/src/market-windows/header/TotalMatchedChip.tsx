import { useTranslator } from '../../locales';
import { useMarketSelector } from '../../market-data';

export function TotalMatchedChip({ formatCurrency }: { formatCurrency: (value: number) => string }) {
  const t = useTranslator();
  const matched = useMarketSelector((value) => Number(value?.currentMarket?.totalMatched) || 0);
  return (
    <span data-testid="market-total-matched" title={t('market.totalMatched')} className="rounded bg-[var(--qx-s3)] px-1.5 text-xs">
      {formatCurrency(matched)}
    </span>
  );
}
