import { useEffect, useState, type ReactNode } from 'react';
import { CountryFlag } from '../../../kit';
import { useTranslator } from '../../../locales';
import { useMarketRequests } from '../../../orders';
import { useFavouriteMarketTypes } from '../../../storage';
import { isMarketLive } from '../../../utils';
import { useFavouriteCompetitions } from '../favourites/FavouriteCompetitionsProvider';
import type { CompetitionGroup, HomeRow } from '../lists/rowTypes';
import { OTHER_GROUP } from '../lists/rowTypes';
import { useCompactMoney } from '../moneyFormats';
import { dayText, localDateKey, timeText } from '../rows/dateTexts';
import { marketTypeOf } from '../rows/eventMarkets';
import { FavouriteMatchStar, StarIcon } from '../rows/FavouriteMatchStar';
import { useEventMarkets } from '../rows/useEventMarkets';
import { useOpenMarket } from '../rows/useOpenMarket';
import { cachedRegions, loadRegions, type RegionRequests } from './competitionRegions';
import { INTERNATIONAL_KEY, NO_COUNTRY_KEY, rowKeyOf, toggledNode, treeCountries, type OpenState, type TreeCountry } from './countryKeys';
import { EventLabel } from './EventLabel';

const EMPTY_STATE: OpenState = { open: new Set(), closed: new Set() };

function Chevron({ open }: { open: boolean }) {
  return <span className={`inline-block w-3 text-[var(--qx-t3)] transition-transform ${open ? 'rotate-90' : ''}`}>›</span>;
}

function TreeItem({ level, testId, expanded, onToggle, children }: { level: number; testId: string; expanded?: boolean; onToggle?: () => void; children: ReactNode }) {
  return (
    <div role="treeitem" aria-level={level} aria-expanded={expanded} aria-selected={false} data-testid={testId} tabIndex={-1}
      onClick={(event) => {
        event.stopPropagation();
        onToggle?.();
      }}
      className="flex cursor-pointer items-center gap-1.5 rounded px-1 py-0.5 text-xs hover:bg-[var(--qx-s3)]" style={{ paddingLeft: `${(level - 1) * 14 + 4}px` }}>
      {children}
    </div>
  );
}

function countryName(country: TreeCountry, t: (key: string) => string, language: string): string {
  if (country.key === INTERNATIONAL_KEY) return t('shared.international');
  if (country.key === NO_COUNTRY_KEY || !country.code) return t('shared.other');
  try {
    return new Intl.DisplayNames([language], { type: 'region' }).of(country.code) ?? country.code;
  } catch {
    return country.code;
  }
}

function EventMarkets({ row }: { row: HomeRow }) {
  const t = useTranslator();
  const markets = useEventMarkets(row);
  const openMarket = useOpenMarket();
  const money = useCompactMoney();
  const { favouriteMarketTypes } = useFavouriteMarketTypes();
  const { toggle, open } = markets;
  useEffect(() => {
    if (!open) toggle();
  }, [open, toggle]);
  if (markets.loading || !open) return <div className="pl-16 text-xs text-[var(--qx-t3)]">{t('shared.loadingMarkets')}</div>;
  if (markets.markets.length === 0) return <div className="pl-16 text-xs text-[var(--qx-t3)]">{t('market.noMarkets')}</div>;
  return (
    <>
      {markets.markets.map((market) => (
        <TreeItem key={market.marketId} level={4} testId={`tree-market-${market.marketId}`} onToggle={() => void openMarket(market)}>
          <span className={favouriteMarketTypes.includes(marketTypeOf(market)) ? 'font-semibold' : ''}>{market.marketName}</span>
          {market.totalMatched ? <span className="rounded bg-[var(--qx-s3)] px-1 text-[10px] text-[var(--qx-t2)]">{money(market.totalMatched)}</span> : null}
        </TreeItem>
      ))}
    </>
  );
}

/** The selected sport's events as country, competition, event and market. */
export function CompetitionTree({ groups, sportId }: { groups: readonly CompetitionGroup[]; sportId: string }) {
  const t = useTranslator();
  const requests = useMarketRequests() as RegionRequests | undefined;
  const { favouriteCompetitionIds, toggleFavouriteCompetition } = useFavouriteCompetitions();
  const [regions, setRegions] = useState(() => cachedRegions(sportId) ?? new Map<string, string>());
  const [state, setState] = useState<OpenState>(EMPTY_STATE);
  const language = navigator.language || 'en';

  useEffect(() => {
    const cached = cachedRegions(sportId);
    if (cached) {
      setRegions(cached);
      return undefined;
    }
    if (!requests) return undefined;
    let current = true;
    void loadRegions(sportId, requests).then((found) => current && setRegions(found));
    return () => {
      current = false;
    };
  }, [sportId, requests]);

  const toggle = (key: string, along: readonly string[] = []) => setState((previous) => toggledNode(previous, key, along));
  const isOpen = (key: string) => state.open.has(key);
  const countries = treeCountries(groups, regions);
  const fromDay = localDateKey(new Date());

  return (
    <div role="tree" data-testid="competition-tree" className="px-2 pb-2">
      {countries.map((country) => {
        const key = `country:${country.key}`;
        const single = country.competitions.length === 1 ? [`competition:${country.competitions[0]?.id}`] : [];
        return (
          <div key={key}>
            <TreeItem level={1} testId={`tree-country-${country.key}`} expanded={isOpen(key)} onToggle={() => toggle(key, single)}>
              <Chevron open={isOpen(key)} />
              {country.code ? <CountryFlag countryCode={country.code} rounded /> : null}
              <span className="font-semibold">{countryName(country, t, language)}</span>
              <span className="rounded-full bg-yellow-500/80 px-1.5 text-[10px] font-semibold text-black">{country.eventCount}</span>
            </TreeItem>
            {isOpen(key)
              ? country.competitions.map((competition) => {
                  const competitionKey = `competition:${competition.id}`;
                  const favourite = favouriteCompetitionIds.includes(competition.id);
                  return (
                    <div key={competitionKey}>
                      <TreeItem level={2} testId={`tree-competition-${competition.id}`} expanded={isOpen(competitionKey)} onToggle={() => toggle(competitionKey)}>
                        <Chevron open={isOpen(competitionKey)} />
                        {competition.id === OTHER_GROUP ? null : (
                          <button type="button" data-testid={`tree-competition-favourite-${competition.id}`} aria-label={t('shared.favourite')} aria-pressed={favourite}
                            onClick={(event) => {
                              event.stopPropagation();
                              toggleFavouriteCompetition({ id: competition.id, name: competition.name, countryCode: String(competition.events[0]?.event?.countryCode ?? '') });
                            }}
                            className={favourite ? 'text-yellow-400' : 'text-[var(--qx-t3)]'}>
                            <StarIcon on={favourite} />
                          </button>
                        )}
                        <span>{competition.name}</span>
                        <span className="rounded-full bg-[var(--qx-s3)] px-1.5 text-[10px]">{competition.events.length}</span>
                      </TreeItem>
                      {isOpen(competitionKey)
                        ? competition.events.map((row) => {
                            const eventKey = `event:${rowKeyOf(row)}`;
                            const live = isMarketLive(row as { status?: string; inplay?: boolean });
                            return (
                              <div key={eventKey}>
                                <TreeItem level={3} testId={`tree-event-${rowKeyOf(row)}`} expanded={isOpen(eventKey)} onToggle={() => toggle(eventKey)}>
                                  <Chevron open={isOpen(eventKey)} />
                                  <FavouriteMatchStar row={row} />
                                  {localDateKey(row.marketStartTime) !== fromDay ? <span className="text-[var(--qx-t3)]">{dayText(row.marketStartTime)}</span> : null}
                                  <span className={live ? 'text-[var(--qx-acc)]' : 'text-[var(--qx-t2)]'}>{timeText(row.marketStartTime)}</span>
                                  <EventLabel row={row} sportId={sportId} />
                                </TreeItem>
                                {isOpen(eventKey) ? <EventMarkets row={row} /> : null}
                              </div>
                            );
                          })
                        : null}
                    </div>
                  );
                })
              : null}
          </div>
        );
      })}
    </div>
  );
}
