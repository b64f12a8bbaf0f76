/** One of the exchange's regulated sites: its application key and endpoints. */
export interface Jurisdiction {
  readonly name: string;
  readonly icon: string;
  readonly countryCode?: string;
  readonly appKey: string;
  readonly baseUrl: string;
  readonly authBaseUrl: string;
  readonly streamUrl: string;
  readonly accountUrl: string;
  readonly bettingUrl: string;
  readonly loginUrl: string;
  readonly logoutUrl: string;
  readonly keepALiveUrl: string;
  readonly forgotUrl: string;
  readonly termsConditionsUrl: string;
  readonly privacyPolicyUrl: string;
  readonly footballScoresUrl: string;
  readonly tennisScoresUrl: string;
  readonly liveVideoUrl: string;
  readonly hasLogoutTimer: boolean;
  readonly hasLastLoginDate: boolean;
  readonly keepAliveIntervalInMins?: number;
  readonly has50centFlag?: boolean;
  readonly migrationUrl?: string;
  readonly myAccountUrl?: string;
  readonly bettorInfoUrl?: string;
}

/** A stored row: whatever an older version, or nothing yet, left under the session's `exchange`. */
export type StoredJurisdiction = Partial<Jurisdiction>;
