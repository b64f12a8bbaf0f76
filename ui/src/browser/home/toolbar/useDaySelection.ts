import { useCallback, useEffect, useRef, useState } from 'react';
import { dayWindowOf } from '../feed/dayWindow';
import { useMarketEvents } from '../feed/MarketEventsProvider';
import { dateOfKey, dayKeyOf, rolledDay } from './daySelection';

const ROLLOVER_CHECK_MS = 60_000;

/** The selected day: today at first, applied to the feed's window, following midnight while left on today. */
export function useDaySelection(now: () => Date = () => new Date()) {
  const { setFrom, setTo } = useMarketEvents();
  const [day, setDay] = useState(() => dayKeyOf(now()));
  const lastToday = useRef(dayKeyOf(now()));

  useEffect(() => {
    const window = dayWindowOf(dateOfKey(day));
    setFrom(window.from);
    setTo(window.to);
  }, [day, setFrom, setTo]);

  const check = useCallback(() => {
    const today = dayKeyOf(now());
    setDay((selected) => rolledDay(selected, lastToday.current, today));
    lastToday.current = today;
  }, [now]);

  useEffect(() => {
    const timer = setInterval(check, ROLLOVER_CHECK_MS);
    const onVisible = () => document.visibilityState === 'visible' && check();
    window.addEventListener('focus', check);
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      clearInterval(timer);
      window.removeEventListener('focus', check);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, [check]);

  return { day, setDay };
}
