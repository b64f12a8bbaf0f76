// What the bet confirmation dialog opens with when a one-click bet, on a ladder or the grid, asks for confirmation.
import type { MarketState } from '../../market-data';
import type { MarketDefinitions } from '../../orders';
import type { LiveMarket, LiveRunner } from './ladderInteraction';
import type { Side } from './pointerRules';

export interface ConfirmBetRequest {
  readonly side: Side;
  readonly price: number;
  readonly amount: number;
  readonly runner: LiveRunner;
  readonly market: LiveMarket;
  readonly definitions: MarketDefinitions;
}

export type ConfirmBetSource = 'ladder' | 'grid';

export interface ConfirmBetForm {
  readonly side: 'BACK' | 'LAY';
  readonly price: number;
  readonly amount: number;
  readonly runnerData: LiveRunner;
  readonly marketDefinitions: MarketDefinitions;
  readonly marketData: MarketState;
  readonly netActivated: boolean;
  readonly tradeNet: number;
  readonly source: ConfirmBetSource;
}

/** The dialog's fields: the clicked side as the exchange spells it, and the runner's net switch as it was at the click. */
export function confirmBetForm(
  request: ConfirmBetRequest,
  stake: { readonly netActivated: boolean; readonly tradeNet: number },
  source: ConfirmBetSource = 'ladder',
): ConfirmBetForm {
  return {
    side: request.side === 'lay' ? 'LAY' : 'BACK',
    price: request.price,
    amount: request.amount,
    runnerData: request.runner,
    marketDefinitions: request.definitions,
    marketData: request.market as unknown as MarketState,
    netActivated: stake.netActivated,
    tradeNet: stake.netActivated ? stake.tradeNet : 0,
    source,
  };
}
