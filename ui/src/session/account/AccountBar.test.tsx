import { act } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { byTestId, cleanup, render } from '../../app/testing';
import { LoadingProvider, ModalProvider } from '../../kit';
import { UserSettingsProvider } from '../../storage';
import { CoreProvider } from '../CoreProvider';
import { pageBridge } from '../testing/pageBridge';
import { AccountBar } from './AccountBar';
import { AccountProvider } from './AccountProvider';

vi.mock('worker-timers', () => import('../testing/globalTimers'));

afterEach(() => {
  cleanup();
  localStorage.clear();
});

async function mountBar(settings: unknown) {
  localStorage.setItem('settings', JSON.stringify(settings));
  localStorage.setItem('core', JSON.stringify({ exchangeToken: 't', vendorClientId: 'v', appKey: 'k', currencyCode: 'GBP' }));
  pageBridge('main');
  const funds = vi.fn(async () => ({ availableToBetBalance: 1234.5, exposure: -20 }));
  const service = {
    getAccountFunds: funds, getAccountDetails: vi.fn(async () => undefined), getAccountStatement: vi.fn(async () => undefined),
    getExchangeRates: vi.fn(async () => undefined), getVendorClientId: vi.fn(async () => ({ vendorClientId: 'v' })),
  };
  const container = await render(
    <MemoryRouter>
      <ModalProvider>
        <LoadingProvider>
          <CoreProvider>
            <UserSettingsProvider>
              <AccountProvider service={service}>
                <AccountBar links={{ community: 'c', announcements: 'a' }} widenWindow={async () => undefined} />
              </AccountProvider>
            </UserSettingsProvider>
          </CoreProvider>
        </LoadingProvider>
      </ModalProvider>
    </MemoryRouter>,
  );
  await act(async () => undefined);
  return container;
}

const hover = (element: Element) => act(async () => void element.dispatchEvent(new MouseEvent('mouseover', { bubbles: true })));

// The tooltip shows after its delay.
async function tooltipText(): Promise<string | null> {
  const deadline = Date.now() + 3000;
  while (Date.now() < deadline) {
    const tip = document.querySelector('[role="tooltip"]');
    if (tip) return tip.textContent;
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  }
  return null;
}

describe('the account bar', () => {
  it('shows balance and exposure in the account currency, with the full values on hover', async () => {
    const container = await mountBar({});
    expect(byTestId(container, 'account-balance-value')?.textContent).toBe('£1234.50');
    expect(byTestId(container, 'account-exposure-value')?.textContent).toBe('-£20.00');
    await hover(byTestId(container, 'account-balance-value')!);
    expect(await tooltipText()).toBe('Balance: £1234.50Exposure: -£20.00');
  });

  it('blurs the values and shows no tooltip while balances are hidden', async () => {
    const container = await mountBar({ global: { hideBalance: true } });
    const balance = byTestId(container, 'account-balance-value')!;
    expect(balance.closest('button')?.className).toContain('blur-sm');
    expect(balance.closest('span.inline-block'), 'no tooltip anchor around the values').toBeNull();
    expect(byTestId(container, 'hide-balance-toggle')?.getAttribute('aria-pressed')).toBe('true');
  });
});
