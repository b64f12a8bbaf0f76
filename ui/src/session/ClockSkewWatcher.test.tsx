import { act } from 'react';
import { toast } from 'react-toastify';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../app/testing';
import { LoadingProvider } from '../kit';
import { createClockSkewTracker } from './clockSkew';
import { CLOCK_SKEW_STORAGE_KEY, ClockSkewWatcher } from './ClockSkewWatcher';
import { CoreProvider } from './CoreProvider';
import { findJurisdiction } from './jurisdictionTable';
import { pageBridge } from './testing/pageBridge';

vi.mock('worker-timers', () => import('./testing/globalTimers'));

const BRASIL = findJurisdiction('Brasil')!;

async function mount(label = 'main') {
  localStorage.setItem('core', JSON.stringify({ exchange: BRASIL, appKey: BRASIL.appKey, exchangeToken: 't', vendorClientId: 'v' }));
  const bridge = pageBridge(label);
  await render(
    <LoadingProvider>
      <CoreProvider>
        <ClockSkewWatcher tracker={createClockSkewTracker()} />
      </CoreProvider>
    </LoadingProvider>,
  );
  const alive = async (latencyMs: number, source: string | null = null) => {
    await act(async () => bridge.deliver('stream-alive', JSON.stringify({ latencyMs }), source));
    await act(async () => void vi.advanceTimersByTime(3000));
  };
  return { bridge, alive };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(toast, 'warning');
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  localStorage.clear();
});

describe('the clock-skew watcher', () => {
  it('warns once, with advice for this desktop, when the stream runs three minutes late', async () => {
    const page = await mount();
    for (const latency of [180_500, 180_400, 180_450]) await page.alive(latency);
    await act(async () => void vi.advanceTimersByTime(30_000));
    expect(toast.warning).toHaveBeenCalledTimes(1);
    const [text, options] = vi.mocked(toast.warning).mock.calls[0]!;
    expect(text).toMatch(/about 3 min ahead/);
    expect(text).not.toMatch(/Windows/);
    expect(options).toEqual({ toastId: 'clock-skew', autoClose: 12_000 });
    expect(localStorage.getItem(CLOCK_SKEW_STORAGE_KEY)).toBe('180300');
    expect(page.bridge.calls.find((c) => c.args?.event === 'clock-skew')?.args?.detail).toMatch(/^offsetMs=180300 tier=ahead samples=3 /);
    await act(async () => void vi.advanceTimersByTime(60_000));
    expect(toast.warning).toHaveBeenCalledTimes(1);
  });

  it('takes latencies only from the native side, and a repeated value once', async () => {
    const page = await mount();
    await page.alive(180_500, '1_2:::marketView');
    await page.alive(180_500);
    await page.alive(180_500);
    await page.alive(180_400);
    await act(async () => void vi.advanceTimersByTime(30_000));
    expect(toast.warning).not.toHaveBeenCalled();
  });

  it('does nothing outside main', async () => {
    const page = await mount('1_2::::3');
    for (const latency of [180_500, 180_400, 180_450]) await page.alive(latency);
    await act(async () => void vi.advanceTimersByTime(30_000));
    expect(toast.warning).not.toHaveBeenCalled();
  });
});
