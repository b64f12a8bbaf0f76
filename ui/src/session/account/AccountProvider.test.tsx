import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../../app/testing';
import { LoadingProvider } from '../../kit';
import { CoreProvider, useCore, type CoreValue } from '../CoreProvider';
import { findJurisdiction } from '../jurisdictionTable';
import { pageBridge } from '../testing/pageBridge';
import type { AccountService } from './accountApi';
import { AccountProvider, useAccount, type AccountValue } from './AccountProvider';

vi.mock('worker-timers', () => import('../testing/globalTimers'));

const ROW = findJurisdiction('International')!;
const SESSION = { exchange: ROW, appKey: ROW.appKey, exchangeToken: 'tok-1', vendorClientId: 'vc' };

let account: AccountValue | null = null;
let core: CoreValue | null = null;
function Probe() {
  account = useAccount();
  core = useCore();
  return null;
}

function fakeService(): AccountService & { funds: ReturnType<typeof vi.fn> } {
  let balance = 0;
  const funds = vi.fn(async () => ({ availableToBetBalance: (balance += 1) }));
  return {
    funds,
    getAccountFunds: funds,
    getAccountDetails: vi.fn(async () => ({ currencyCode: 'EUR' })),
    getAccountStatement: vi.fn(async () => undefined),
    getExchangeRates: vi.fn(async () => ({ EUR: { currencyCode: 'EUR', rate: 1.1 } })),
    getVendorClientId: vi.fn(async () => ({ vendorClientId: 'vc' })),
  };
}

async function mount(label: string, service: AccountService) {
  localStorage.setItem('core', JSON.stringify(SESSION));
  pageBridge(label);
  await render(
    <LoadingProvider>
      <CoreProvider>
        <AccountProvider service={service}>
          <Probe />
        </AccountProvider>
      </CoreProvider>
    </LoadingProvider>,
  );
}

const advance = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  localStorage.clear();
  account = null;
});

describe('the account provider', () => {
  it('polls the funds every 20 s in main, and the details and rates once at sign-in', async () => {
    const service = fakeService();
    await mount('main', service);
    await advance(0);
    expect(service.funds).toHaveBeenCalledTimes(1);
    expect(account!.accountFunds).toEqual({ availableToBetBalance: 1 });
    expect(core!.currencyCode).toBe('EUR');
    expect(core!.currencyExchangeRates).toEqual({ EUR: { currencyCode: 'EUR', rate: 1.1 } });
    await advance(20000);
    expect(service.funds).toHaveBeenCalledTimes(2);
    expect(account!.accountFunds).toEqual({ availableToBetBalance: 2 });
    expect(service.getAccountDetails).toHaveBeenCalledTimes(1);
    await advance(5 * 60000);
    expect(service.getAccountDetails).toHaveBeenCalledTimes(2);
  });

  it('drops funds that arrive while updates are blocked', async () => {
    const service = fakeService();
    await mount('main', service);
    await advance(0);
    core!.shouldBlockUpdates.current = true;
    await advance(20000);
    expect(service.funds).toHaveBeenCalledTimes(2);
    expect(account!.accountFunds).toEqual({ availableToBetBalance: 1 });
  });

  it('keeps the last funds when a poll fails', async () => {
    const service = fakeService();
    await mount('main', service);
    await advance(0);
    service.funds.mockRejectedValueOnce(new Error('HTTP 503'));
    await advance(20000);
    expect(account!.accountFunds).toEqual({ availableToBetBalance: 1 });
  });

  it('polls nothing in a market window', async () => {
    const service = fakeService();
    await mount('1_234:::marketView', service);
    await advance(60000);
    expect(service.funds).not.toHaveBeenCalled();
  });
});
