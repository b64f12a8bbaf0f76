import type { ReactNode } from 'react';
import { AccountProvider, SessionVerifier } from '../../session';
import { useServices } from './Services';

/** The account provider and the session watchdog over the account service of the services context. */
export function ServicesAccount({ children }: { children: ReactNode }) {
  const { accountService } = useServices();
  return (
    <AccountProvider service={accountService}>
      <SessionVerifier service={accountService} />
      {children}
    </AccountProvider>
  );
}
