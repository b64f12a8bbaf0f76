import { createContext, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { currentWindowLabel, invoke, MAIN_WINDOW_LABEL } from '../../utils';
import { windowIdentity, type WindowIdentity } from './windowIdentity';

export interface MainWindowValue extends WindowIdentity {
  readonly alwaysOnTop: boolean;
  readonly setAlwaysOnTop: (value: boolean) => void;
}

const MainWindowContext = createContext<MainWindowValue | null>(null);

export function MainWindowProvider({ children }: { children: ReactNode }) {
  const identity = useMemo(() => windowIdentity(currentWindowLabel() ?? MAIN_WINDOW_LABEL), []);
  const [alwaysOnTop, setOnTop] = useState(false);
  const chosen = useRef(false);
  useEffect(() => {
    invoke<boolean>('plugin:window|is_always_on_top').then(
      (value) => chosen.current || setOnTop(value === true),
      () => undefined,
    );
  }, []);
  const value = useMemo<MainWindowValue>(
    () => ({
      ...identity,
      alwaysOnTop,
      setAlwaysOnTop: (next) => {
        chosen.current = true;
        setOnTop(next);
      },
    }),
    [identity, alwaysOnTop],
  );
  return <MainWindowContext.Provider value={value}>{children}</MainWindowContext.Provider>;
}

export function useMainWindow(): MainWindowValue {
  const value = useContext(MainWindowContext);
  if (!value) throw new Error('useMainWindow must be used within a MainWindowProvider');
  return value;
}
