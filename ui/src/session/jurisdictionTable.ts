import {
  APP_KEYS, BRAZIL_BETTOR_INFO_URL, EXCHANGE_HOSTS, EXCHANGE_WEBSITE, type ExchangeDomainHosts,
} from './exchangeConfig';
import type { Jurisdiction } from './jurisdiction';

interface RowHosts {
  /** Base, account, betting and scores. */
  readonly api: ExchangeDomainHosts;
  /** Base only, when it differs from the API domain. */
  readonly base?: ExchangeDomainHosts;
  readonly signOn: ExchangeDomainHosts;
  readonly stream: ExchangeDomainHosts;
  /** In-play timelines and video. */
  readonly media: ExchangeDomainHosts;
  readonly language: string;
}

function endpoints({ api, base = api, signOn, stream, media, language }: RowHosts) {
  const https = (host: string) => `https://${host}`;
  const sso = https(signOn.signOn);
  return {
    baseUrl: https(base.api),
    authBaseUrl: sso,
    streamUrl: stream.stream,
    accountUrl: `${https(api.api)}/exchange/account/json-rpc/v1`,
    bettingUrl: `${https(api.api)}/exchange/betting/json-rpc/v1`,
    loginUrl: `${sso}/api/login`,
    logoutUrl: `${sso}/api/logout`,
    keepALiveUrl: `${sso}/api/keepAlive`,
    forgotUrl: `${sso}/view/recoverpassword`,
    termsConditionsUrl: `${EXCHANGE_WEBSITE}/${language}/aboutUs/Terms.and.Conditions/`,
    privacyPolicyUrl: `${EXCHANGE_WEBSITE}/${language}/aboutUs/Privacy.Policy/`,
    footballScoresUrl: `${https(media.inPlay)}/inplayservice/v1/eventTimelines`,
    tennisScoresUrl: `${https(api.api)}/exchange/scores/json-rpc/v1`,
    liveVideoUrl: `${https(media.video)}/player`,
  };
}

const { main, brazil, italy, spain, romania, sweden } = EXCHANGE_HOSTS;

/** The six sites, in the order the login page offers them; the first is the default. */
export const jurisdictionTable: readonly Jurisdiction[] = Object.freeze([
  {
    name: 'International',
    icon: '\u{1F310}',
    appKey: APP_KEYS.standard,
    ...endpoints({ api: main, signOn: main, stream: main, media: main, language: 'en' }),
    hasLogoutTimer: false,
    hasLastLoginDate: false,
    migrationUrl: `https://${brazil.account}/brazil-migration`,
  },
  {
    name: 'Brasil',
    icon: '\u{1F1E7}\u{1F1F7}',
    countryCode: 'BR',
    appKey: APP_KEYS.standard,
    ...endpoints({ api: brazil, signOn: brazil, stream: brazil, media: brazil, language: 'pt' }),
    hasLogoutTimer: true,
    hasLastLoginDate: true,
    keepAliveIntervalInMins: 5,
    myAccountUrl: `https://${brazil.account}/summary/accountsummary`,
    bettorInfoUrl: BRAZIL_BETTOR_INFO_URL,
  },
  {
    name: 'Italy',
    icon: '\u{1F1EE}\u{1F1F9}',
    countryCode: 'IT',
    appKey: APP_KEYS.italy,
    ...endpoints({ api: main, base: italy, signOn: italy, stream: main, media: main, language: 'it' }),
    hasLogoutTimer: false,
    hasLastLoginDate: true,
    has50centFlag: true,
  },
  {
    name: 'Spain',
    icon: '\u{1F1EA}\u{1F1F8}',
    countryCode: 'ES',
    appKey: APP_KEYS.spain,
    ...endpoints({ api: main, base: spain, signOn: spain, stream: main, media: main, language: 'es' }),
    hasLogoutTimer: false,
    hasLastLoginDate: false,
  },
  {
    name: 'Romania',
    icon: '\u{1F1F7}\u{1F1F4}',
    countryCode: 'RO',
    appKey: APP_KEYS.standard,
    ...endpoints({ api: main, signOn: romania, stream: main, media: main, language: 'ro' }),
    hasLogoutTimer: false,
    hasLastLoginDate: false,
  },
  {
    name: 'Sweden',
    icon: '\u{1F1F8}\u{1F1EA}',
    countryCode: 'SE',
    appKey: APP_KEYS.standard,
    ...endpoints({ api: main, base: sweden, signOn: sweden, stream: main, media: main, language: 'se' }),
    hasLogoutTimer: false,
    hasLastLoginDate: false,
  },
].map((row) => Object.freeze(row)));

export const INTERNATIONAL: Jurisdiction = jurisdictionTable[0]!;

/** The built-in row of that name, if there is one. */
export function findJurisdiction(name: unknown): Jurisdiction | undefined {
  return typeof name === 'string' ? jurisdictionTable.find((row) => row.name === name) : undefined;
}
