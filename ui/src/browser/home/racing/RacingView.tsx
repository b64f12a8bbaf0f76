import { useState } from 'react';
import { CountryFlag } from '../../../kit';
import { getNavIcon } from '../../../storage';
import type { FeedMarket, RacingCountry } from '../feed/feedTypes';
import { useCurrencyFormat } from '../moneyFormats';
import { dayText, localDateKey, timeText } from '../rows/dateTexts';
import { useOpenMarket } from '../rows/useOpenMarket';
import { RACE_BAR, RACE_TILE, raceStateOf } from './raceState';

const LEGEND = [['closed', 'Closed'], ['live', 'Live'], ['open', 'Going live']] as const;

const flag = (code: string, size: number) =>
  /^[A-Za-z]{2}$/.test(code) ? <CountryFlag countryCode={code} rounded size={size} /> : null;

/** Whether every race of the venue opens on one calendar date. */
export const oneDate = (races: readonly FeedMarket[]) => new Set(races.map((race) => localDateKey(race.event?.openDate ?? race.marketStartTime))).size <= 1;

function RaceTile({ race, withDay }: { race: FeedMarket; withDay: boolean }) {
  const openMarket = useOpenMarket();
  const money = useCurrencyFormat();
  const state = raceStateOf(race.status, race.inplay);
  return (
    <button type="button" data-testid={`racing-race-${race.marketId}`} data-state={state} onClick={() => void openMarket(race)}
      className={`relative min-w-[78px] overflow-hidden rounded border py-1 pl-2.5 pr-2 text-left text-xs ${RACE_TILE[state]}`}>
      <span className={`absolute inset-y-0 left-0 w-1 ${RACE_BAR[state]}`} />
      {withDay ? <div className="text-[10px] opacity-80">{dayText(race.marketStartTime).replace(/^0/, '')}</div> : null}
      <div className="font-semibold">{timeText(race.marketStartTime)}</div>
      <div className="text-[10px] opacity-70">{money(race.totalMatched ?? 0)}</div>
    </button>
  );
}

/** The race card of a racing sport: country buttons, then each venue's races in start order. */
export function RacingView({ countries, sportId }: { countries: readonly RacingCountry[]; sportId: string }) {
  const [selected, setSelected] = useState(0);
  if (countries.length === 0) {
    return <div data-testid="racing-empty" className="p-6 text-center text-xs text-[var(--qx-t3)]">No horse racing markets available</div>;
  }
  const country = countries[selected];
  const emoji = getNavIcon({ type: 'EVENT_TYPE', id: sportId }).emoji;
  return (
    <div data-testid="racing-view" className="flex flex-col gap-2 px-2 pb-2">
      <div data-testid="racing-country-scroller" className="flex gap-1 overflow-x-auto pb-1">
        {countries.map((entry, index) => (
          <button key={entry.country || index} type="button" data-testid={`racing-country-${entry.country}`} aria-pressed={index === selected}
            onClick={() => setSelected(index)}
            className={`flex shrink-0 items-center gap-2 rounded-md border px-3 py-1.5 text-sm font-semibold ${index === selected ? 'border-[var(--qx-acc)] bg-[var(--qx-acc-wash)]' : 'border-[var(--qx-line)] bg-[var(--qx-s1)] hover:bg-[var(--qx-s3)]'}`}>
            {flag(entry.country, 30)}
            <span>{entry.country}</span>
          </button>
        ))}
      </div>
      <div className="flex gap-3 text-[10px] text-[var(--qx-t2)]">
        {LEGEND.map(([state, label]) => (
          <span key={state} className="flex items-center gap-1"><span className={`h-2.5 w-1 rounded ${RACE_BAR[state]}`} />{label}</span>
        ))}
      </div>
      {(country?.venues ?? []).map((venue) => {
        const same = oneDate(venue.events);
        const first = venue.events[0];
        return (
          <section key={venue.name} data-testid={`racing-venue-${venue.name}`} className="rounded-md border border-[var(--qx-line)] bg-[var(--qx-s1)]">
            <header className="flex items-center gap-2 border-b border-[var(--qx-line)] px-2 py-1 text-xs font-semibold">
              <span>{emoji}</span>
              {flag(String(first?.event?.countryCode ?? ''), 20)}
              <span>{venue.name}{same && first ? ` - ${dayText(first.event?.openDate ?? first.marketStartTime)}` : ''}</span>
            </header>
            <div className="flex flex-wrap gap-1 p-2">
              {venue.events.map((race) => <RaceTile key={race.marketId} race={race} withDay={!same} />)}
            </div>
          </section>
        );
      })}
    </div>
  );
}
