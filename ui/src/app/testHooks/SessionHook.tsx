import { useEffect } from 'react';
import {
  keepAliveScheduler, loopbackJurisdiction, readCoreState, shiftKeepAliveClock, useCore, type CoreState, type CoreValue,
  type KeepAliveResult,
} from '../../session';

export interface SessionTestHook {
  readonly core: () => CoreState & { readonly isLoggedIn: boolean };
  readonly updateCoreState: CoreValue['updateCoreState'];
  readonly resetCoreState: CoreValue['resetCoreState'];
  readonly logoutUser: CoreValue['logoutUser'];
  readonly loopbackJurisdiction: typeof loopbackJurisdiction;
  readonly keepAlive: {
    readonly shiftClock: (ms: number) => void;
    readonly request: (reason: string) => Promise<KeepAliveResult>;
  };
}

/** Hands this window's session core to a WebDriver test; renders nothing. */
export function SessionHook() {
  const value = useCore();
  useEffect(() => {
    const { updateCoreState, resetCoreState, logoutUser, isLoggedIn } = value;
    const core = readCoreState(value);
    window.__KELVARIN_TEST__ = {
      ...window.__KELVARIN_TEST__,
      session: {
        core: () => ({ ...core, isLoggedIn }),
        updateCoreState,
        resetCoreState,
        logoutUser,
        loopbackJurisdiction,
        keepAlive: { shiftClock: shiftKeepAliveClock, request: (reason) => keepAliveScheduler.request({ reason }) },
      },
    };
  }, [value]);
  return null;
}
