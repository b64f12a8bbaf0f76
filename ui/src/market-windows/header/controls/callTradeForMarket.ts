// Closing the user's whole position in a market at once: one trade per market at a time.
import { bestPrices, type BetActions, type MarketDefinitions as OrderDefinitions, type OrderBet } from '../../../orders';
import type { MarketState, MarketValue } from '../../../market-data';

export interface TradeLeg {
  readonly trade?: { readonly side: string; readonly size: number; readonly price: number; readonly bestPrice?: number; readonly isValid?: boolean };
}

export interface TradeRequest {
  readonly trades: Readonly<Record<string, TradeLeg>>;
  readonly currentMarket: MarketState;
  readonly marketDefinitions: Readonly<Record<string, unknown>>;
  readonly settings: { readonly global?: { readonly cancelUnmatchedOnTrade?: boolean } } & Readonly<Record<string, unknown>>;
  readonly betService: Pick<BetActions, 'placeBet' | 'cancelBet'>;
  readonly unMatchedBets: readonly OrderBet[];
}

const tradingMarkets = new Set<string>();

/** The trade of the market a window shows: its valid trades and unmatched bets; null without a market or bet service. */
export function marketTradeRequest(
  market: Pick<MarketValue, 'currentMarket' | 'marketDefinitions' | 'trades' | 'unMatchedBets'>,
  settings: TradeRequest['settings'],
  betService: TradeRequest['betService'] | null | undefined,
): TradeRequest | null {
  if (!betService || !market.currentMarket) return null;
  return {
    trades: Object.fromEntries((market.trades ?? []).map((t) => [t.selectionId, { trade: t.trade ?? undefined }])),
    currentMarket: market.currentMarket,
    marketDefinitions: market.marketDefinitions as Readonly<Record<string, unknown>>,
    settings,
    betService,
    unMatchedBets: market.unMatchedBets.filter((bet) => bet.betId !== undefined).map((bet) => ({ ...bet, betId: bet.betId as string })),
  };
}

/** Cancels the unmatched bets (when so set) and places every closing order; resolves once all settled. */
export async function callTradeForMarket({ trades, currentMarket, marketDefinitions, settings, betService, unMatchedBets }: TradeRequest): Promise<unknown[]> {
  const marketId = String(currentMarket.marketId);
  if (tradingMarkets.has(marketId)) return [];
  tradingMarkets.add(marketId);
  try {
    const requests: Promise<unknown>[] = [];
    if (settings.global?.cancelUnmatchedOnTrade !== false && unMatchedBets.length > 0) {
      requests.push(betService.cancelBet({ bets: unMatchedBets, marketId }));
    }
    const options = { ...currentMarket, ...marketDefinitions } as OrderDefinitions;
    for (const [selectionId, { trade }] of Object.entries(trades)) {
      if (!trade) continue;
      const runner = currentMarket.runners.find((r) => String(r.selectionId) === String(selectionId));
      requests.push(
        betService.placeBet(
          { side: trade.side, size: trade.size, price: trade.price, selectionId, marketId, countdownOnPrice: trade.bestPrice, ...bestPrices(runner) },
          options,
          settings,
          { source: 'trade' },
        ),
      );
    }
    return await Promise.allSettled(requests);
  } finally {
    tradingMarkets.delete(marketId);
  }
}
