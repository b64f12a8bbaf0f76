import type { ReactNode } from 'react';
import { LogosContext } from './useTeamLogos';

const EMPTY = Object.freeze({});

/** The logos live at module level, one cache per window; the context itself carries nothing. */
export function LogosProvider({ children }: { children: ReactNode }) {
  return <LogosContext.Provider value={EMPTY}>{children}</LogosContext.Provider>;
}
