import type { ReactNode } from 'react';
import { AccountProvider } from '../../session';
import { useServices } from './Services';

/** The account provider over the account service of the services context. */
export function ServicesAccount({ children }: { children: ReactNode }) {
  const { accountService } = useServices();
  return <AccountProvider service={accountService}>{children}</AccountProvider>;
}
