import { createContext, useContext, useMemo, useState, type Dispatch, type ReactNode, type SetStateAction } from 'react';

type OpenedWindows = Record<string, unknown>;

export interface OpenedWindowsValue {
  readonly openedWindows: OpenedWindows;
  readonly setOpenedWindows: Dispatch<SetStateAction<OpenedWindows>>;
}

const OpenedWindowsContext = createContext<OpenedWindowsValue | null>(null);

export function OpenedWindowsProvider({ children }: { children: ReactNode }) {
  const [openedWindows, setOpenedWindows] = useState<OpenedWindows>({});
  const value = useMemo(() => ({ openedWindows, setOpenedWindows }), [openedWindows]);
  return <OpenedWindowsContext.Provider value={value}>{children}</OpenedWindowsContext.Provider>;
}

export function useOpenedWindows(): OpenedWindowsValue {
  const value = useContext(OpenedWindowsContext);
  if (!value) throw new Error('useOpenedWindows must be used within an OpenedWindowsProvider');
  return value;
}
