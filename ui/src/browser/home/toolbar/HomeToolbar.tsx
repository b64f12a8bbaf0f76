import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useTranslator } from '../../../locales';
import { useFavouriteSports } from '../favourites/FavouriteSportsProvider';
import type { HomeFilters, SortBy } from '../lists/rowTypes';
import { Calendar } from './Calendar';
import { dateOfKey, shiftedDay } from './daySelection';
import { SearchBox } from './SearchBox';
import { SportsBar } from './SportsBar';
import { useDaySelection } from './useDaySelection';
import { useHomeChoices } from './useHomeChoices';

const RACING = new Set(['7', '4339']);
const SORTS: readonly SortBy[] = ['startDate', 'totalMatched'];
const SORT_TEXT: Record<SortBy, string> = { startDate: 'shared.startDate', totalMatched: 'shared.totalMatched' };
const BUTTON = 'h-6 rounded border border-[var(--qx-line)] px-2 text-xs hover:bg-[var(--qx-s3)]';

function useOutsidePress(open: boolean, close: () => void, ...inside: React.RefObject<HTMLElement | null>[]) {
  useEffect(() => {
    if (!open) return undefined;
    const onPress = (event: MouseEvent) => {
      if (!inside.some((ref) => ref.current?.contains(event.target as Node))) close();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  });
}

/** The toolbar above the home lists; it hands its filters to the sport view it wraps. */
export function HomeToolbar({ children }: { children: (filters: HomeFilters) => ReactNode }) {
  const t = useTranslator();
  const choices = useHomeChoices();
  const { selectedSport } = useFavouriteSports();
  const { day, setDay } = useDaySelection();
  const [isLive, setIsLive] = useState(false);
  const [calendarOpen, setCalendarOpen] = useState(false);
  const [sortOpen, setSortOpen] = useState(false);
  const dateField = useRef<HTMLButtonElement>(null);
  const calendar = useRef<HTMLDivElement>(null);
  const sortMenu = useRef<HTMLDivElement>(null);
  useOutsidePress(calendarOpen, () => setCalendarOpen(false), dateField, calendar);
  useOutsidePress(sortOpen, () => setSortOpen(false), sortMenu);
  const racing = RACING.has(String(selectedSport?.id ?? ''));
  const filters: HomeFilters = {
    isLive, sortBy: choices.sortBy, aggregateByCompetition: choices.aggregateByCompetition,
    favouritesOnly: choices.favouritesOnly, viewMode: choices.viewMode,
  };
  const dayLabel = day ? dateOfKey(day).toLocaleDateString(undefined, { day: 'numeric', month: 'short' }) : '';

  return (
    <div data-testid="home-toolbar" className="flex min-h-0 flex-1 flex-col">
      <div className="flex min-h-6 flex-wrap items-center gap-1 px-2 py-1">
        <div className="relative flex items-center gap-0.5">
          <button type="button" data-testid="home-date-prev" aria-label={t('shared.previousDay')} title={t('shared.previousDay')} className={BUTTON}
            onClick={() => setDay(shiftedDay(day, -1))}>‹</button>
          <button ref={dateField} type="button" data-testid="home-date-input" className={`${BUTTON} min-w-16`}
            onClick={() => setCalendarOpen((current) => !current)}>{dayLabel || t('shared.selectDate')}</button>
          <button type="button" data-testid="home-date-next" aria-label={t('shared.nextDay')} title={t('shared.nextDay')} className={BUTTON}
            onClick={() => setDay(shiftedDay(day, 1))}>›</button>
          {calendarOpen ? (
            <div ref={calendar} className="absolute left-0 top-7 z-40">
              <Calendar selected={day} onChoose={(chosen) => {
                setDay(chosen);
                setCalendarOpen(false);
              }} />
            </div>
          ) : null}
        </div>
        <div ref={sortMenu} className="relative">
          <button type="button" data-testid="home-sort-button" className={BUTTON} onClick={() => setSortOpen((current) => !current)}>
            {t(SORT_TEXT[choices.sortBy] ?? SORT_TEXT.startDate)} ▾
          </button>
          {sortOpen ? (
            <div role="menu" className="absolute left-0 top-7 z-40 w-32 rounded border border-[var(--qx-line)] bg-[var(--qx-s1)] py-1 text-xs shadow-lg">
              {SORTS.map((sort) => (
                <button key={sort} type="button" role="menuitemradio" aria-checked={sort === choices.sortBy} data-testid={`home-sort-option-${sort}`}
                  onClick={() => {
                    choices.setSortBy(sort);
                    setSortOpen(false);
                  }}
                  className="block w-full px-2 py-1 text-left hover:bg-[var(--qx-s3)]">{t(SORT_TEXT[sort])}</button>
              ))}
            </div>
          ) : null}
        </div>
        {racing ? null : (
          <>
            <button type="button" data-testid="home-favourites-toggle" aria-pressed={choices.favouritesOnly} title={t('shared.favouritesOnly')} aria-label={t('shared.favouritesOnly')}
              onClick={() => choices.setFavouritesOnly(!choices.favouritesOnly)}
              className={`${BUTTON} ${choices.favouritesOnly ? 'border-yellow-400 text-yellow-400' : ''}`}>★</button>
            <div data-testid="home-view-toggle" className="flex overflow-hidden rounded border border-[var(--qx-line)]">
              {(['list', 'grid'] as const).map((mode) => (
                <button key={mode} type="button" data-testid={`home-view-${mode}`} aria-pressed={choices.viewMode === mode}
                  onClick={() => choices.setViewMode(mode)}
                  className={`h-6 px-2 text-xs ${choices.viewMode === mode ? 'bg-[var(--qx-acc-wash)] text-[var(--qx-acc-text)]' : 'hover:bg-[var(--qx-s3)]'}`}>
                  {t(mode === 'list' ? 'shared.listView' : 'shared.gridView')}
                </button>
              ))}
            </div>
            <button type="button" data-testid="home-live-toggle" aria-pressed={isLive} onClick={() => setIsLive(!isLive)}
              className={`${BUTTON} ml-auto flex items-center gap-1 ${isLive ? 'border-green-500 text-green-400' : ''}`}>
              <span className={`h-1.5 w-1.5 rounded-full ${isLive ? 'animate-pulse bg-green-400' : 'bg-[var(--qx-t3)]'}`} />
              {t('shared.live')}
            </button>
          </>
        )}
      </div>
      <div className="flex min-h-6 items-center gap-2 px-2 pb-1">
        <SportsBar />
        {!racing && choices.viewMode !== 'grid' ? (
          <label className="flex shrink-0 items-center gap-1 text-xs text-[var(--qx-t2)]">
            <input type="checkbox" data-testid="home-aggregate-toggle" checked={choices.aggregateByCompetition}
              onChange={(event) => choices.setAggregateByCompetition(event.target.checked)} />
            {t('shared.aggregateShort')}
          </label>
        ) : null}
      </div>
      {racing ? null : <div className="pb-1"><SearchBox /></div>}
      <div className="min-h-0 flex-1 overflow-y-auto">{children(filters)}</div>
    </div>
  );
}
