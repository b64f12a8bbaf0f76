import { describe, expect, it } from 'vitest';
import { APP_KEYS } from './exchangeConfig';
import { findJurisdiction, jurisdictionTable } from './jurisdictionTable';

const host = (url: string) => new URL(url).hostname;
const domainOf = (hostname: string) => hostname.split('.').slice(1).join('.');

// Which domain serves each role of each site, its terms language and its flags.
const rows = [
  { name: 'International', key: APP_KEYS.standard, base: 'betfair.com', api: 'betfair.com', sso: 'betfair.com', stream: 'betfair.com', inPlay: 'betfair.com', video: 'betfair.com', language: 'en', country: undefined, timer: false, lastLogin: false, interval: undefined, fifty: undefined, extras: ['migrationUrl'] },
  { name: 'Brasil', key: APP_KEYS.standard, base: 'betfair.bet.br', api: 'betfair.bet.br', sso: 'betfair.bet.br', stream: 'betfair.bet.br', inPlay: 'betfair.bet.br', video: 'betfair.bet.br', language: 'pt', country: 'BR', timer: true, lastLogin: true, interval: 5, fifty: undefined, extras: ['myAccountUrl', 'bettorInfoUrl'] },
  { name: 'Italy', key: APP_KEYS.italy, base: 'betfair.it', api: 'betfair.com', sso: 'betfair.it', stream: 'betfair.com', inPlay: 'betfair.com', video: 'betfair.com', language: 'it', country: 'IT', timer: false, lastLogin: true, interval: undefined, fifty: true, extras: [] },
  { name: 'Spain', key: APP_KEYS.spain, base: 'betfair.es', api: 'betfair.com', sso: 'betfair.es', stream: 'betfair.com', inPlay: 'betfair.com', video: 'betfair.com', language: 'es', country: 'ES', timer: false, lastLogin: false, interval: undefined, fifty: undefined, extras: [] },
  { name: 'Romania', key: APP_KEYS.standard, base: 'betfair.com', api: 'betfair.com', sso: 'betfair.ro', stream: 'betfair.com', inPlay: 'betfair.com', video: 'betfair.com', language: 'ro', country: 'RO', timer: false, lastLogin: false, interval: undefined, fifty: undefined, extras: [] },
  { name: 'Sweden', key: APP_KEYS.standard, base: 'betfair.se', api: 'betfair.com', sso: 'betfair.se', stream: 'betfair.com', inPlay: 'betfair.com', video: 'betfair.com', language: 'se', country: 'SE', timer: false, lastLogin: false, interval: undefined, fifty: undefined, extras: [] },
];
const OPTIONAL = ['migrationUrl', 'myAccountUrl', 'bettorInfoUrl'];

describe('the jurisdiction table', () => {
  it('holds the six sites in order', () => {
    expect(jurisdictionTable.map((row) => row.name)).toEqual(rows.map((row) => row.name));
  });

  it.each(rows)('$name: key, hosts by role, paths, terms language and flags', (want) => {
    const row = findJurisdiction(want.name)!;
    expect(row.appKey).toBe(want.key);
    expect(row.countryCode).toBe(want.country);
    expect(row.icon).not.toBe('');
    expect(domainOf(host(row.baseUrl))).toBe(want.base);
    for (const url of [row.accountUrl, row.bettingUrl, row.tennisScoresUrl]) expect(domainOf(host(url))).toBe(want.api);
    for (const url of [row.authBaseUrl, row.loginUrl, row.logoutUrl, row.keepALiveUrl, row.forgotUrl]) {
      expect(domainOf(host(url))).toBe(want.sso);
      expect(host(url)).toBe(host(row.authBaseUrl));
    }
    expect(row.streamUrl).not.toMatch(/[:/]/);
    expect(domainOf(row.streamUrl)).toBe(want.stream);
    expect(domainOf(host(row.footballScoresUrl))).toBe(want.inPlay);
    expect(domainOf(host(row.liveVideoUrl))).toBe(want.video);
    expect(
      [row.accountUrl, row.bettingUrl, row.loginUrl, row.logoutUrl, row.keepALiveUrl, row.forgotUrl, row.footballScoresUrl, row.tennisScoresUrl, row.liveVideoUrl].map(
        (url) => new URL(url).pathname,
      ),
    ).toEqual([
      '/exchange/account/json-rpc/v1', '/exchange/betting/json-rpc/v1', '/api/login', '/api/logout', '/api/keepAlive',
      '/view/recoverpassword', '/inplayservice/v1/eventTimelines', '/exchange/scores/json-rpc/v1', '/player',
    ]);
    expect(new URL(row.termsConditionsUrl).pathname).toBe(`/${want.language}/aboutUs/Terms.and.Conditions/`);
    expect(new URL(row.privacyPolicyUrl).pathname).toBe(`/${want.language}/aboutUs/Privacy.Policy/`);
    expect([row.hasLogoutTimer, row.hasLastLoginDate, row.keepAliveIntervalInMins, row.has50centFlag]).toEqual([
      want.timer, want.lastLogin, want.interval, want.fifty,
    ]);
    expect(OPTIONAL.filter((field) => field in row)).toEqual(want.extras);
    for (const url of [row.baseUrl, row.accountUrl, row.bettingUrl, row.keepALiveUrl]) expect(url.startsWith('https://')).toBe(true);
  });

  it('finds rows only by their exact name', () => {
    expect(findJurisdiction('Italy')?.appKey).toBe(APP_KEYS.italy);
    expect(findJurisdiction('italy')).toBeUndefined();
    expect(findJurisdiction(undefined)).toBeUndefined();
  });

  it('cannot be changed at run time', () => {
    expect(Object.isFrozen(jurisdictionTable)).toBe(true);
    expect(jurisdictionTable.every((row) => Object.isFrozen(row))).toBe(true);
  });
});
