import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, describe, expect, it, vi } from 'vitest';

const toastInfo = vi.fn();
vi.mock('react-toastify', () => ({ toast: { info: (text: string) => toastInfo(text) } }));
const market = {
  marketId: '1.5',
  currentMarket: null,
  unMatchedBets: [
    { betId: '1', selectionId: '11', side: 'BACK', price: 2.5, sizeRemaining: 2, placedDate: '2030-01-01T12:00:00.000Z' },
    { betId: '2', selectionId: '11', side: 'BACK', price: 2.5, sizeRemaining: 3, placedDate: '2030-01-01T12:00:01.000Z' },
  ],
};
vi.mock('../../market-data', async (actual) => ({ ...(await actual<object>()), useMarket: () => market }));
vi.mock('../../session', () => ({ useCore: () => ({ currencyCode: 'GBP' }) }));
vi.mock('../../storage', () => ({ useUserSettings: () => ({ settings: { global: { oddsDisplayType: 'decimal' } } }) }));

const { UnmatchedBetsPanel } = await import('./UnmatchedBetsPanel');
const { ScrollToLadderProvider } = await import('./ScrollToLadder');

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

describe('unmatched bets panel', () => {
  let root: Root | undefined;
  afterEach(() => {
    act(() => root?.unmount());
    document.body.replaceChildren();
  });

  async function show() {
    const cancelBet = vi.fn(async () => ({ status: 'success' as const, report: {} }));
    const container = document.createElement('div');
    document.body.append(container);
    root = createRoot(container);
    const service = { cancelBet } as unknown as Parameters<typeof UnmatchedBetsPanel>[0]['betService'];
    await act(async () => root?.render(<ScrollToLadderProvider><UnmatchedBetsPanel betService={service} /></ScrollToLadderProvider>));
    const press = (testId: string) => act(() => (container.querySelector(`[data-testid="${testId}"]`) as HTMLElement).click());
    return { container, cancelBet, press };
  }

  it('two backs of 2 and 3 at 2.5 are one pill of 5 with a two-segment bar; its cancel cancels both', async () => {
    const { container, cancelBet, press } = await show();
    const rows = container.querySelectorAll('[data-testid="unmatched-bet-row"]');
    expect(rows).toHaveLength(1);
    expect(rows[0]?.textContent).toContain('5');
    const group = container.querySelector('[data-testid^="cancel-unmatched-bet-group-"]') as HTMLElement;
    expect(group.title).toBe('Cancel 2 orders');
    press(group.dataset.testid as string);
    expect(cancelBet).toHaveBeenCalledWith({ marketId: '1.5', bets: [expect.objectContaining({ betId: '2' }), expect.objectContaining({ betId: '1' })] });
  });

  it('"Cancel All Lay" with only backs open says so and sends nothing', async () => {
    const { cancelBet, press } = await show();
    press('cancel-all-lay');
    expect(toastInfo).toHaveBeenCalledWith('no unmatched lay bets to cancel');
    expect(cancelBet).not.toHaveBeenCalled();
  });
});
