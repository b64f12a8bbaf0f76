import type { ComponentType, ReactNode } from 'react';
import { Navigate } from 'react-router';
import { useLoginState } from '../providers/LoginState';

type Guarded<P> = { children: ReactNode; Component?: never } | ({ Component: ComponentType<P>; children?: never } & P);

/** The route's view while signed in; otherwise the entry page. */
export function RequireLogin<P extends object>(props: Guarded<P>) {
  if (!useLoginState().loggedIn) return <Navigate to="/entry" replace />;
  if ('Component' in props && props.Component) {
    const { Component, ...rest } = props;
    return <Component {...(rest as unknown as P)} />;
  }
  return <>{props.children}</>;
}
