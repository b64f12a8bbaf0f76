import { fetch } from '../../utils';
import { keepAliveScheduler } from '../page';
import { pageKeepAliveRun } from '../pageKeepAliveRun';
import type { StoredJurisdiction } from '../jurisdiction';
import type { KeepAliveRun } from '../keepAliveScheduler';
import { createAccountCalls, type AccountService } from './accountApi';

export interface SessionAccountService extends AccountService {
  readonly keepAliveToken: KeepAliveRun;
}

/** The account calls and the keep-alive of a signed-in session. */
export function createAccountService({ exchangeToken, exchange }: {
  exchangeToken: string; exchange: StoredJurisdiction; locale?: string;
}): SessionAccountService {
  const session = { exchangeToken, exchange };
  return {
    ...createAccountCalls(session, (url, options) => fetch(url, options)),
    keepAliveToken: pageKeepAliveRun(session, keepAliveScheduler),
  };
}
