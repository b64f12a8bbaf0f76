import { useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useTranslator } from '../../../locales';
import { useGlobalSearch } from '../../navigation/GlobalSearchProvider';
import { createTrailingDebounce, isSearchShortcut, SEARCH_DEBOUNCE_MS } from './searchKeys';

const timers = {
  setTimeout: (fn: () => void, ms: number) => window.setTimeout(fn, ms),
  clearTimeout: (handle: unknown) => window.clearTimeout(handle as number),
};

/** The home's search box: the global search follows the typed text 400 ms after the last key. */
export function SearchBox() {
  const t = useTranslator();
  const { globalSearch, setGlobalSearch } = useGlobalSearch();
  const [local, setLocal] = useState(globalSearch);
  const input = useRef<HTMLInputElement>(null);
  const location = useLocation();
  const navigate = useNavigate();
  const debounce = useMemo(() => createTrailingDebounce(setGlobalSearch, SEARCH_DEBOUNCE_MS, timers), [setGlobalSearch]);
  useEffect(() => () => debounce.cancel(), [debounce]);

  useEffect(() => setLocal(globalSearch), [globalSearch]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!isSearchShortcut(event)) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      input.current?.focus();
      input.current?.select();
    };
    window.addEventListener('keydown', onKey, { capture: true });
    return () => window.removeEventListener('keydown', onKey, { capture: true });
  }, []);

  const onHome = location.pathname === '/';
  useEffect(() => {
    if (onHome) input.current?.focus();
  }, [onHome]);
  useEffect(() => {
    if (!onHome && local) {
      setGlobalSearch(local);
      navigate('/');
    }
  }, [onHome, local, setGlobalSearch, navigate]);

  const clear = () => {
    debounce.cancel();
    setLocal('');
    setGlobalSearch('');
    input.current?.focus();
  };

  return (
    <div className="relative flex min-h-6 items-center px-2">
      <label htmlFor="home-search-input" className="sr-only">{t('shared.search')}</label>
      <input
        id="home-search-input"
        ref={input}
        data-testid="home-search-input"
        type="text"
        value={local}
        placeholder={t('shared.searchEvent')}
        autoComplete="off"
        autoCorrect="off"
        autoCapitalize="off"
        spellCheck={false}
        onKeyDown={(event) => event.stopPropagation()}
        onChange={(event) => {
          setLocal(event.target.value);
          debounce.push(event.target.value);
        }}
        className="h-7 w-full rounded border border-[var(--qx-line)] bg-[var(--qx-s1)] px-2 pr-7 text-xs text-[var(--qx-t1)] outline-none focus:border-[var(--qx-acc)]"
      />
      {local ? (
        <button type="button" data-testid="home-search-clear" aria-label={t('shared.clearSearch')} title={t('shared.clearSearch')}
          onClick={clear} className="absolute right-3 text-xs text-[var(--qx-t3)] hover:text-[var(--qx-t1)]">✕</button>
      ) : null}
    </div>
  );
}
