import { createAccountCalls, type AccountFetch } from '../account/accountApi';
import type { LoginNotices, LoginSteps } from '../loginSteps';
import { createFormLogin, type ExchangeAuthDeps } from './exchangeAuth';
import { runInteractiveLogin, type InteractiveLoginDeps } from './interactiveLogin';

export interface LoginStepsDeps {
  readonly invoke: ExchangeAuthDeps['invoke'];
  readonly formFetch: ExchangeAuthDeps['fetch'];
  readonly accountFetch: AccountFetch;
  readonly interactive: InteractiveLoginDeps;
  readonly notices: LoginNotices;
}

/** The exchange calls the session core signs in with. */
export function createLoginSteps(deps: LoginStepsDeps): LoginSteps {
  const account = (session: Parameters<LoginSteps['getVendorClientId']>[0]) => createAccountCalls(session, deps.accountFetch);
  return {
    formLogin: createFormLogin({ invoke: deps.invoke, fetch: deps.formFetch }),
    runInteractiveLogin: (options) => runInteractiveLogin(deps.interactive, options),
    getVendorClientId: (session) => account(session).getVendorClientId(),
    getAccountFunds: ({ wallet, ...session }) => account(session).getAccountFunds({ countryWallet: wallet }),
    getAccountDetails: (session) => account(session).getAccountDetails(),
    notices: deps.notices,
  };
}
