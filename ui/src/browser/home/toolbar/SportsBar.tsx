import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useTranslator } from '../../../locales';
import { getNavIcon } from '../../../storage';
import { useEventsNavigation } from '../../navigation/NavigationProvider';
import { useFavouriteSports } from '../favourites/FavouriteSportsProvider';

const EDGE = 8;

/** The favourite sports as chips, and the list of the menu's other sports to add. */
export function SportsBar() {
  const t = useTranslator();
  const { favouriteSports, selectedSport, setSelectedSport, toggleFavouriteSport } = useFavouriteSports();
  const { fetchedGlobalHomeNavigation } = useEventsNavigation();
  const navigate = useNavigate();
  const location = useLocation();
  const [open, setOpen] = useState(false);
  const [place, setPlace] = useState<{ top: number; left: number } | null>(null);
  const toggle = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const favouriteIds = new Set(favouriteSports.map((sport) => String(sport.id)));
  const options = fetchedGlobalHomeNavigation.filter((node) => !favouriteIds.has(String(node.id)));

  useLayoutEffect(() => {
    if (!open) return undefined;
    const frame = requestAnimationFrame(() => {
      const anchor = toggle.current?.getBoundingClientRect();
      const width = list.current?.offsetWidth ?? 200;
      if (!anchor) return;
      const left = Math.min(Math.max(EDGE, (window.innerWidth - width) / 2), window.innerWidth - width - EDGE);
      setPlace({ top: anchor.bottom + 4, left });
    });
    return () => cancelAnimationFrame(frame);
  }, [open]);

  useEffect(() => {
    if (!open) return undefined;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!toggle.current?.contains(target) && !list.current?.contains(target)) setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [open]);

  return (
    <div data-testid="sports-scroller" className="flex min-h-6 min-w-0 flex-1 items-center gap-1 overflow-x-auto">
      {favouriteSports.map((sport) => {
        const selected = String(sport.id) === String(selectedSport?.id);
        return (
          <div key={sport.id} className="group relative shrink-0">
            <button type="button" data-testid={`favourite-sport-${sport.id}`} aria-pressed={selected}
              onClick={() => {
                if (selected && location.pathname === '/') return;
                setSelectedSport(sport);
                navigate('/');
              }}
              className={`flex items-center gap-1 rounded-full border px-2 py-0.5 text-xs ${selected ? 'border-[var(--qx-acc)] bg-[var(--qx-acc-wash)] text-[var(--qx-t1)]' : 'border-[var(--qx-line)] text-[var(--qx-t2)] hover:bg-[var(--qx-s3)]'}`}>
              <span>{getNavIcon({ type: 'EVENT_TYPE', id: sport.id }).emoji}</span>
              <span>{t(sport.name)}</span>
            </button>
            {favouriteSports.length > 1 ? (
              <button type="button" data-testid={`favourite-sport-remove-${sport.id}`} aria-label="×"
                onClick={() => toggleFavouriteSport(sport.id)}
                className="absolute -right-1 -top-1 hidden h-3.5 w-3.5 rounded-full bg-red-500 text-[9px] leading-none text-white group-hover:block">×</button>
            ) : null}
          </div>
        );
      })}
      <button ref={toggle} type="button" data-testid="choose-sport-dropdown-toggle" title={t('shared.addSport')} aria-label={t('shared.addSport')}
        onClick={() => setOpen((current) => !current)}
        className="shrink-0 rounded-full border border-dashed border-[var(--qx-line)] px-2 py-0.5 text-xs text-[var(--qx-t2)]">+</button>
      {open ? (
        <div ref={list} role="listbox" className="fixed z-50 max-h-72 w-56 overflow-y-auto rounded-md border border-[var(--qx-line)] bg-[var(--qx-s1)] py-1 text-xs shadow-lg"
          style={place ?? { top: -9999, left: EDGE }}>
          {options.length === 0 ? <div className="px-2 py-1 text-[var(--qx-t3)]">{t('shared.loading')}</div> : null}
          {options.map((node) => {
            const icon = getNavIcon({ type: 'EVENT_TYPE', id: node.id });
            return (
              <button key={String(node.id)} type="button" role="option" aria-selected={false} data-testid={`choose-sport-option-${node.id}`}
                onClick={() => {
                  toggleFavouriteSport(node.id ?? '');
                  setOpen(false);
                }}
                className="flex w-full items-center gap-2 px-2 py-1 text-left hover:bg-[var(--qx-s3)]">
                {icon.emoji ? <span>{icon.emoji}</span> : icon.src ? <img src={icon.src} alt="" className="h-3 w-3" /> : null}
                <span>{node.name}</span>
              </button>
            );
          })}
        </div>
      ) : null}
    </div>
  );
}
