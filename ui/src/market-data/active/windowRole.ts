/** Which window a provider serves; the root passes it in. */
export interface MarketWindowRole {
  readonly currentWindow: string;
  readonly isMainWindow: boolean;
  readonly isMarketUndockWindow: boolean;
  readonly isMarketChartsWindow: boolean;
  readonly isMatrixWindow: boolean;
  readonly isSingleLadderWindow: boolean;
}

/** Windows that hold their label's market live from the stream: market views and single-runner ladders. */
export const holdsOwnMarket = (role: MarketWindowRole) => role.isMarketUndockWindow || role.isSingleLadderWindow;

/** The session values the market data reads. */
export interface MarketSession {
  readonly exchangeToken: string | null;
  readonly appKey: string | null;
  readonly streamUrl: string | null;
  readonly streamPort: string;
  readonly isLoggedIn: boolean;
  readonly shouldBlockUpdates: { readonly current: boolean };
  readonly currencyCode: string;
  readonly currencyExchangeRates: Readonly<Record<string, unknown>> | null;
  logoutUser(request: { keepUsername: boolean; reason: string }): Promise<void> | void;
}

/** Windows with a market worker while undock mode is off. */
export const hasMarketWorker = (role: MarketWindowRole, undock: boolean) =>
  !undock && !role.isMarketChartsWindow && !role.isMatrixWindow;
