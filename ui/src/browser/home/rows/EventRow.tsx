import { IoVideocam } from 'react-icons/io5';
import { useTranslator } from '../../../locales';
import { footballMatchClock, matchTimeText } from '../../../market-data';
import { useUserSettings } from '../../../storage';
import { isMarketLive, splitEventName } from '../../../utils';
import { useEventLivescore } from '../../livescores/LivescoresProvider';
import { useTeamLogos } from '../../logos/useTeamLogos';
import type { HomeRow } from '../lists/rowTypes';
import { useCompactMoney } from '../moneyFormats';
import { useVideoAvailability } from '../video/VideoAvailabilityProvider';
import { dayText, timeText } from './dateTexts';
import { EventMarketsGrid } from './EventMarketsGrid';
import { FavouriteMatchStar } from './FavouriteMatchStar';
import { PRICE_TONE_CLASS, priceTone } from './priceColour';
import { footballLines, tennisLines, type RowScoreEntry } from './scoreLines';
import { useEventMarkets } from './useEventMarkets';

export type RowKind = 'general' | 'football';

function RedCards({ count }: { count: number }) {
  if (count === 0) return null;
  return (
    <span className="flex gap-px" data-red-cards={count}>
      {Array.from({ length: count }, (_, index) => <span key={index} className="inline-block h-2 w-1.5 rounded-[1px] bg-red-500" />)}
    </span>
  );
}

function TennisScore({ sets, points }: { sets: readonly string[]; points: string }) {
  return (
    <span className="ml-auto flex items-center gap-1 font-mono">
      {sets.map((games, index) => <span key={index} className={index === sets.length - 1 ? 'font-semibold text-[var(--qx-t1)]' : 'text-[var(--qx-t3)]'}>{games}</span>)}
      {points ? <span className="rounded bg-[var(--qx-s3)] px-1 text-[10px]">{points}</span> : null}
    </span>
  );
}

/**
 * One event of the home lists: start or match minute, the sides with their scores, the main
 * market's last prices and the money matched. A click unfolds all markets of the event.
 */
export function EventRow({ row, kind, runnerCount, showPrices = true }: { row: HomeRow; kind: RowKind; runnerCount: number; showPrices?: boolean }) {
  const t = useTranslator();
  const { settings } = useUserSettings();
  const eventId = String(row.event?.id ?? '');
  const score = useEventLivescore(eventId || null) as RowScoreEntry | undefined;
  const isFootball = kind === 'football' || String(row.eventType?.id ?? '') === '1';
  const isTennis = kind === 'general' && String(row.eventType?.id ?? '') === '2';
  const logos = useTeamLogos(eventId || null, { enabled: isFootball });
  const money = useCompactMoney();
  const markets = useEventMarkets(row);
  const { isVideoAvailable } = useVideoAvailability();
  const showScores = settings.global?.showLiveScores !== false;
  const name = String(row.event?.name ?? row.name ?? '');
  const sides = splitEventName(name);
  const live = isMarketLive(row as { status?: string; inplay?: boolean });
  const minute = isFootball && showScores ? matchTimeText(footballMatchClock(score as never)) : '';
  const scores = isFootball && showScores ? footballLines(score) : null;
  const tennis = isTennis && showScores ? tennisLines(score) : null;
  const runners = row.runners ?? [];
  const shown = runnerCount > 2 ? [runners[0], runners[2], runners[1]] : [runners[0], runners[1]];
  const big = (row.totalMatched ?? 0) > 100_000;
  const id = eventId || String(row.marketId ?? row.rowId ?? '');
  const testIds = kind === 'football'
    ? { row: `home-football-row-${id}`, time: `home-football-time-${id}`, event: `home-football-event-${id}` }
    : { row: undefined, time: undefined, event: undefined };
  const logoOf = [logos.homeLogoUrl, logos.awayLogoUrl] as (string | null | undefined)[];

  return (
    <div className={`border-b border-[var(--qx-line)] last:border-b-0 ${big ? 'outline outline-1 -outline-offset-1 outline-orange-400/70' : ''}`} data-testid={testIds.row}>
      <div role="button" tabIndex={0} onClick={markets.toggle} onKeyDown={(event) => event.key === 'Enter' && markets.toggle()}
        className="flex cursor-pointer items-center gap-2 px-2 py-1 text-xs hover:bg-[var(--qx-s2)]">
        <FavouriteMatchStar row={row} />
        <div className="w-12 shrink-0 text-center leading-4" data-testid={testIds.time}>
          <div className={minute ? 'font-semibold text-green-400' : live ? 'font-semibold text-green-400' : 'text-[var(--qx-t2)]'}>
            {minute || (live ? t('shared.live') : dayText(row.marketStartTime))}
          </div>
          {!live ? <div className="text-[var(--qx-t3)]">{timeText(row.marketStartTime)}</div> : null}
          {live && eventId && isVideoAvailable(eventId) ? (
            <div className="flex justify-center text-[var(--qx-t2)]" title={t('market.settings.watchLiveVideo')} data-testid={`home-live-video-${eventId}`}>
              <IoVideocam aria-label={t('market.settings.watchLiveVideo')} />
            </div>
          ) : null}
        </div>
        <div className="min-w-0 flex-1 leading-4" data-testid={testIds.event}>
          {row.breadcrumb ? <div className="truncate text-[10px] text-[var(--qx-t3)]">{row.breadcrumb}</div> : null}
          {sides.map((side, index) => (
            <div key={index} className="flex items-center gap-1">
              {tennis ? <span className={`inline-block h-1.5 w-1.5 shrink-0 rounded-full ${tennis[index]?.serving ? 'bg-yellow-400' : 'bg-transparent'}`} /> : null}
              {isFootball && logoOf[index] ? <img src={logoOf[index] ?? ''} alt="" className="h-3.5 w-3.5 object-contain" /> : null}
              <span className="truncate">{side}</span>
              {scores?.[index] ? <RedCards count={scores[index].redCards} /> : null}
              {scores?.[index] ? (
                <span className={`ml-auto font-semibold ${scores[index].leads ? 'text-yellow-300' : ''}`}>{scores[index].score}</span>
              ) : null}
              {tennis?.[index] ? <TennisScore sets={tennis[index].sets} points={tennis[index].points} /> : null}
            </div>
          ))}
        </div>
        {showPrices ? (
          <div className="flex shrink-0 gap-1">
            {shown.map((runner, index) => {
              const price = runner?.lastPriceTraded;
              return (
                <span key={index} className={`w-10 rounded bg-[var(--qx-s2)] py-0.5 text-center font-mono ${PRICE_TONE_CLASS[priceTone(price)]}`}>
                  {price ? price.toFixed(2) : '-'}
                </span>
              );
            })}
          </div>
        ) : null}
        <div className="w-12 shrink-0 text-right text-[var(--qx-t3)]">{row.totalMatched ? money(row.totalMatched) : ''}</div>
      </div>
      {markets.open ? <EventMarketsGrid markets={markets.markets} loading={markets.loading} /> : null}
    </div>
  );
}
