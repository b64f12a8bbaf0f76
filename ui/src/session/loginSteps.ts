import type { StoredJurisdiction } from './jurisdiction';

/** What the single-sign-on window reported, as the page sees it. */
export interface InteractiveLoginResult {
  readonly outcome: string;
  readonly token: string | null;
  readonly lastLoginDate: string | null;
  readonly errorCode: string | null;
}

export interface TokenOfLogin {
  readonly token: string;
  readonly lastLoginDate: string | null;
}

interface Session {
  readonly exchangeToken: string;
  readonly exchange: StoredJurisdiction;
}

/** The notices the login flow opens for particular exchange answers. */
export interface LoginNotices {
  blockingAlert(text: string): void;
  geoLocation(): void;
  brazilMigration(): void;
  passwordChange(): void;
  italyClosed(): void;
}

/** The exchange's sign-on and account calls the session core's login runs through. */
export interface LoginSteps {
  formLogin(form: { login: string; password: string; auth2faCode?: string; exchange: StoredJurisdiction }): Promise<TokenOfLogin>;
  runInteractiveLogin(options: { exchange: StoredJurisdiction; signal?: AbortSignal }): Promise<InteractiveLoginResult>;
  getVendorClientId(session: Session): Promise<{ readonly vendorClientId?: unknown } | null | undefined>;
  getAccountFunds(session: Session & { readonly wallet: string }): Promise<unknown>;
  getAccountDetails(session: Session): Promise<Readonly<Record<string, unknown>> | null | undefined>;
  readonly notices: LoginNotices;
}
