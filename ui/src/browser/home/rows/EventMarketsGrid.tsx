import { useTranslator } from '../../../locales';
import { useCompactMoney } from '../moneyFormats';
import { useFavouriteMarketTypes } from '../../../storage';
import type { FeedMarket } from '../feed/feedTypes';
import { useCardSize } from './cardSize';
import { marketTypeOf } from './eventMarkets';
import { StarIcon } from './FavouriteMatchStar';
import { useOpenMarket } from './useOpenMarket';

/** An unfolded event's markets: one column on a small card, else two, filled column by column. */
export function EventMarketsGrid({ markets, loading }: { markets: readonly FeedMarket[]; loading: boolean }) {
  const t = useTranslator();
  const size = useCardSize();
  const openMarket = useOpenMarket();
  const formatMatched = useCompactMoney();
  const { favouriteMarketTypes, toggleFavouriteMarketType } = useFavouriteMarketTypes();
  if (loading) return <div className="animate-pulse px-2 py-1 text-xs text-[var(--qx-t3)]">{t('shared.loadingMarkets')}</div>;
  if (markets.length === 0) return <div className="px-2 py-1 text-xs text-[var(--qx-t3)]">{t('market.noMarkets')}</div>;
  const columns = size === 'small' ? 1 : 2;
  const rows = Math.ceil(markets.length / columns);
  return (
    <div className="grid gap-x-2 gap-y-0.5 px-2 py-1" style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`, gridTemplateRows: `repeat(${rows}, auto)`, gridAutoFlow: 'column' }}>
      {markets.map((market) => {
        const type = marketTypeOf(market);
        const favourite = favouriteMarketTypes.includes(type);
        return (
          <div
            key={market.marketId}
            role="button"
            tabIndex={0}
            data-testid={`home-event-market-${market.marketId}`}
            onClick={() => void openMarket(market)}
            onKeyDown={(event) => event.key === 'Enter' && void openMarket(market)}
            className="group flex min-w-0 cursor-pointer items-center gap-1 rounded px-1 py-0.5 text-xs hover:bg-[var(--qx-s3)]"
          >
            <button
              type="button"
              aria-pressed={favourite}
              onClick={(event) => {
                event.stopPropagation();
                toggleFavouriteMarketType(type);
              }}
              className={favourite ? 'text-yellow-400' : 'text-[var(--qx-t3)] hover:text-yellow-300'}
            >
              <StarIcon on={favourite} />
            </button>
            <span className={`truncate ${favourite ? 'font-semibold text-[var(--qx-acc)]' : ''}`}>{market.marketName}</span>
            {market.totalMatched ? (
              <span className={`shrink-0 text-[var(--qx-t3)] ${favourite ? '' : 'hidden group-hover:inline'}`}>({formatMatched(market.totalMatched)})</span>
            ) : null}
          </div>
        );
      })}
    </div>
  );
}
