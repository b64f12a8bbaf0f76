import { describe, expect, it } from 'vitest';
import { confirmBetForm, type ConfirmBetRequest } from './confirmBetForm';

const request = (side: 'back' | 'lay'): ConfirmBetRequest => ({
  side, price: 2.5, amount: 5,
  runner: { selectionId: '11', runnerName: 'Home' },
  market: { marketId: '1.5', runners: [] },
  definitions: { betStakePlan: 'stake', confirmBetModal: true },
});

describe('the bet confirmation a ladder click opens', () => {
  it.each([
    ['a back click', 'back', { netActivated: false, tradeNet: 0 }, { side: 'BACK', netActivated: false, tradeNet: 0 }],
    ['a lay click', 'lay', { netActivated: false, tradeNet: 0 }, { side: 'LAY', netActivated: false, tradeNet: 0 }],
    ['the net switch on carries the net to close', 'lay', { netActivated: true, tradeNet: 3.5 }, { side: 'LAY', netActivated: true, tradeNet: 3.5 }],
    ['a net with the switch off is not closed', 'back', { netActivated: false, tradeNet: -3.5 }, { side: 'BACK', netActivated: false, tradeNet: 0 }],
  ] as const)('%s', (_name, side, stake, expected) => {
    expect(confirmBetForm(request(side), stake)).toMatchObject({ ...expected, price: 2.5, amount: 5, source: 'ladder' });
  });
});
