import type { Jurisdiction } from './jurisdiction';

/**
 * A site whose every endpoint is one loopback origin, as the fake exchange of the tests serves
 * them. Used by test builds only.
 */
export function loopbackJurisdiction(
  origin: string,
  { appKey, hasLogoutTimer = false }: { appKey: string; hasLogoutTimer?: boolean },
): Jurisdiction {
  const { host, hostname } = new URL(origin);
  const base = `https://${host}`;
  return {
    name: 'Loopback',
    icon: '\u{1F9EA}',
    appKey,
    baseUrl: base,
    authBaseUrl: base,
    streamUrl: hostname,
    accountUrl: `${base}/exchange/account/json-rpc/v1`,
    bettingUrl: `${base}/exchange/betting/json-rpc/v1`,
    loginUrl: `${base}/api/login`,
    logoutUrl: `${base}/api/logout`,
    keepALiveUrl: `${base}/api/keepAlive`,
    forgotUrl: `${base}/view/recoverpassword`,
    termsConditionsUrl: `${base}/en/aboutUs/Terms.and.Conditions/`,
    privacyPolicyUrl: `${base}/en/aboutUs/Privacy.Policy/`,
    footballScoresUrl: `${base}/inplayservice/v1/eventTimelines`,
    tennisScoresUrl: `${base}/exchange/scores/json-rpc/v1`,
    liveVideoUrl: `${base}/player`,
    hasLogoutTimer,
    hasLastLoginDate: false,
  };
}
