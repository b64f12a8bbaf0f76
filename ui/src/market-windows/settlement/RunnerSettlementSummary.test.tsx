import { afterEach, describe, expect, it } from 'vitest';
import type { MarketSettlement, RunnerSettlement } from '../../orders';
import { cleanup, render } from '../../app/testing';
import { LoadingProvider } from '../../kit';
import { CoreProvider } from '../../session';
import { UserSettingsProvider } from '../../storage';
import { RunnerSettlementSummary } from './RunnerSettlementSummary';

afterEach(() => {
  cleanup();
  localStorage.clear();
});

const runner = (over: Partial<RunnerSettlement>): RunnerSettlement =>
  ({ hasBets: false, betCount: 0, matchedStake: 0, pending: false, bets: [], pnl: 0, roi: 0, ...over }) as RunnerSettlement;
const market = (over: Partial<MarketSettlement> = {}): MarketSettlement =>
  ({ pending: false, total: -12, marketRoi: -40, winnerLabel: 'Arkle', ...over }) as MarketSettlement;

async function card(status: string, settlement: RunnerSettlement, marketSettlement: MarketSettlement) {
  const root = await render(
    <LoadingProvider>
      <UserSettingsProvider>
        <CoreProvider>
          <RunnerSettlementSummary status={status} settlement={settlement} marketSettlement={marketSettlement} />
        </CoreProvider>
      </UserSettingsProvider>
    </LoadingProvider>,
  );
  const text = (id: string) => root.querySelector(`[data-testid="${id}"]`)?.textContent ?? null;
  return { root, text };
}

describe('runner settlement card', () => {
  it('while pending says "Settling…" in every section and — as market ROI', async () => {
    const { root } = await card('LOSER', runner({ pending: true }), market({ pending: true }));
    expect(root.querySelectorAll('[data-testid="settlement-pending"]')).toHaveLength(2);
    expect(root.querySelector('[data-testid="settlement-user-result"]')?.textContent).toBe('Settling…');
    expect(root.textContent).toContain('—');
  });

  it('a losing runner with two bets shows its bets, the loss and the faint marks', async () => {
    const bets = [{ side: 'BACK', stake: 5, odds: 3 }, { side: 'LAY', stake: 2, odds: 4 }] as RunnerSettlement['bets'];
    const { root, text } = await card('LOSER', runner({ hasBets: true, bets, betCount: 2, matchedStake: 7, pnl: -11, roi: -157.14 }), market());
    expect(text('settlement-outcome')).toBe('Did not win');
    expect(root.querySelectorAll('[data-testid="settlement-bets-list"] li')).toHaveLength(2);
    expect(text('settlement-user-result')).toBe('You lost');
    expect(root.textContent).toContain('-£11.00');
    expect(root.querySelectorAll('[data-testid="settlement-mark"]')).toHaveLength(5);
  });

  it('a removed runner without bets is dimmed and says so twice', async () => {
    const { root, text } = await card('REMOVED', runner({}), market());
    expect(text('settlement-outcome')).toBe('Removed');
    expect(root.textContent?.split('No bets on this runner').length).toBe(3);
    expect((root.querySelector('[data-testid="runner-settlement-summary"]') as HTMLElement).style.opacity).toBe('0.75');
  });

  it('hide balance blurs every amount', async () => {
    localStorage.setItem('settings', JSON.stringify({ global: { hideBalance: true } }));
    const bets = [{ side: 'BACK', stake: 5, odds: 3 }] as RunnerSettlement['bets'];
    const { root } = await card('WINNER', runner({ hasBets: true, bets, betCount: 1, matchedStake: 5, pnl: 10, roi: 200 }), market());
    expect(root.textContent).not.toContain('£');
    expect(root.querySelectorAll('.blur-sm').length).toBeGreaterThanOrEqual(4);
  });
});
