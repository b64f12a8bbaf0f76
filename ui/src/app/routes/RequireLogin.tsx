import type { ReactNode } from 'react';
import { Navigate } from 'react-router';
import { useLoginState } from '../providers/LoginState';

export function RequireLogin({ children }: { children: ReactNode }) {
  return useLoginState().loggedIn ? <>{children}</> : <Navigate to="/entry" replace />;
}
