import { useMemo, type ReactNode } from 'react';
import { useCore } from '../../session';
import { LoginStateProvider, type LoginState } from './LoginState';

/** Hands the session core's login state to the routes and services. */
export function SessionLoginState({ children }: { children: ReactNode }) {
  const { isLoggedIn, currencyCode } = useCore();
  const value = useMemo<LoginState>(() => ({ loggedIn: isLoggedIn, currencyCode }), [isLoggedIn, currencyCode]);
  return <LoginStateProvider value={value}>{children}</LoginStateProvider>;
}
