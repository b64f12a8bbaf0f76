/** The sound event an engine action plays, or null for the actions that play nothing. */
export function soundEventOfAction(action: { readonly type: string; readonly isFullMatch?: boolean }): string | null {
  switch (action.type) {
    case 'unmatched_bet_placed':
    case 'matched_bet_placed':
      return 'onBetPlaced';
    case 'bet_matched':
      return action.isFullMatch === false ? 'onBetPartiallyMatched' : 'onBetMatched';
    case 'market_became_live':
      return 'onMarketLive';
    case 'market_became_closed':
      return 'onMarketClosed';
    case 'market_became_suspended':
      return 'onMarketSuspended';
    default:
      return null;
  }
}

/** Whether this window plays the trading sounds: every market view in undock mode, else main. */
export const playsTradingSounds = (role: { readonly isMainWindow: boolean; readonly isMarketUndockWindow: boolean }, undockMode: boolean) =>
  undockMode ? role.isMarketUndockWindow : role.isMainWindow;
