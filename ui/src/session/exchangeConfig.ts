// Deployment settings of the exchange side: the application keys the program is registered
// with and the hosts of each regulated site. The one place to change them.

/** Application keys, sent as "X-Application" on every exchange call. */
export const APP_KEYS = Object.freeze({
  standard: 'Qm7rVw2xKc9pLd3t',
  italy: 'Hq4uZy8nMb6jWe1s',
  spain: 'Gt5kXp9cRv3mYa7d',
});

/** The hosts of one of the exchange's domains, by role. */
export interface ExchangeDomainHosts {
  readonly api: string;
  readonly signOn: string;
  readonly stream: string;
  readonly inPlay: string;
  readonly video: string;
  readonly account: string;
}

const hostsOf = (domain: string): ExchangeDomainHosts =>
  Object.freeze({
    api: `api.${domain}`,
    signOn: `identitysso.${domain}`,
    stream: `stream-api.${domain}`,
    inPlay: `ips.${domain}`,
    video: `videoplayer.${domain}`,
    account: `myaccount.${domain}`,
  });

export const EXCHANGE_DOMAINS = Object.freeze({
  main: 'betfair.com',
  brazil: 'betfair.bet.br',
  italy: 'betfair.it',
  spain: 'betfair.es',
  romania: 'betfair.ro',
  sweden: 'betfair.se',
});

export const EXCHANGE_HOSTS = Object.freeze({
  main: hostsOf(EXCHANGE_DOMAINS.main),
  brazil: hostsOf(EXCHANGE_DOMAINS.brazil),
  italy: hostsOf(EXCHANGE_DOMAINS.italy),
  spain: hostsOf(EXCHANGE_DOMAINS.spain),
  romania: hostsOf(EXCHANGE_DOMAINS.romania),
  sweden: hostsOf(EXCHANGE_DOMAINS.sweden),
});

/** The exchange's public website, where its terms and privacy pages are. */
export const EXCHANGE_WEBSITE = `https://www.${EXCHANGE_DOMAINS.main}`;
/** The host of the runner-information charts. */
export const CHART_DATA_HOST = `xtsd.${EXCHANGE_DOMAINS.main}`;
/** The Brazilian site's responsible-gaming pages. */
export const BRAZIL_BETTOR_INFO_URL = `https://www.${EXCHANGE_DOMAINS.brazil}/jogo-responsavel/`;
/** Where a new user opens an exchange account. */
export const EXCHANGE_ACCOUNT_OPENING_URL = `https://register.${EXCHANGE_DOMAINS.main}/account/registration`;

/** The product's own website and its download pages. */
export const PRODUCT_WEBSITE = 'https://kelvarin.app';
export const DOWNLOAD_PAGES = Object.freeze({
  windows: `${PRODUCT_WEBSITE}/download/windows`,
  mac: `${PRODUCT_WEBSITE}/download/mac`,
  other: `${PRODUCT_WEBSITE}/releases`,
});
