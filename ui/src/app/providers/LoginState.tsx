import { createContext, useContext, type ReactNode } from 'react';

export interface LoginState {
  readonly loggedIn: boolean;
  readonly currencyCode?: string;
}

const LoginStateContext = createContext<LoginState>({ loggedIn: false });

/** What the routes and services read of the session; the session core supplies the value. */
export function LoginStateProvider({ value, children }: { value: LoginState; children: ReactNode }) {
  return <LoginStateContext.Provider value={value}>{children}</LoginStateContext.Provider>;
}

export const useLoginState = (): LoginState => useContext(LoginStateContext);
