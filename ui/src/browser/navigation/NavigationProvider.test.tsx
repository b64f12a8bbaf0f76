import { act, createContext, useContext, type ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../../app/testing';
import { navigationTree } from './fixtures';
import { inlineNavigationWorker, type NavigationWorker } from './inlineNavigationWorker';
import type { NavigationMessage } from './markInPlay';
import { NavigationStateProvider, useEventsNavigation, type NavigationValue } from './NavigationProvider';
import type { NavigationRequests } from './navigationRequests';
import { ProviderStack } from './ProviderStack';

afterEach(cleanup);

// The inline worker, recording what it is posted.
function recordingWorker(posted: NavigationMessage[]): () => NavigationWorker {
  return () => {
    const worker = inlineNavigationWorker();
    const post = worker.postMessage.bind(worker);
    worker.postMessage = (message) => {
      posted.push(message);
      post(message);
    };
    return worker;
  };
}

const requests = (overrides: Partial<NavigationRequests> = {}): NavigationRequests => ({
  getNavigationMarketsInfo: async () => navigationTree,
  getInLiveEvents: async () => [{ id: '30000001', name: 'Arsenal v Chelsea', inPlay: true }],
  getInPlayEnabledEvents: async () => [{ id: '28237283', inPlayEnabled: true }],
  ...overrides,
});

async function mount(label: string, given: NavigationRequests | null) {
  const seen: { value: NavigationValue | null } = { value: null };
  const posted: NavigationMessage[] = [];
  function Probe() {
    seen.value = useEventsNavigation();
    return null;
  }
  await render(
    <NavigationStateProvider requests={given} windowLabel={label} createWorker={recordingWorker(posted)}>
      <Probe />
    </NavigationStateProvider>,
  );
  // The worker starts after the first paint, with the lists as they are by then.
  await act(() => vi.waitFor(() => expect(posted.length).toBeGreaterThan(0)));
  await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  return { seen, posted };
}

describe('NavigationStateProvider', () => {
  it('main loads the menu and the lists, and the worker flags the tree', async () => {
    const { seen } = await mount('main', requests());
    const value = seen.value as NavigationValue;
    expect(value.fetchedGlobalHomeNavigation).toBe(navigationTree);
    expect(value.currentInLiveEvents).toHaveLength(1);
    const soccer = value.updatedNavigationData[0];
    expect(soccer?.children?.[0]?.children?.[0]?.inPlay).toBe(true);
    expect(soccer?.children?.[1]?.children?.[0]?.inPlay).toBe(true);
    expect(navigationTree[0]?.children?.[0]?.children?.[0]?.inPlay).toBeUndefined();
  });

  it('another window never loads and keeps an empty tree', async () => {
    const read = vi.fn(async () => navigationTree);
    const { seen } = await mount('1_2:::marketView', requests({ getNavigationMarketsInfo: read }));
    expect(read).not.toHaveBeenCalled();
    expect(seen.value?.updatedNavigationData).toEqual([]);
  });

  it('a failed menu read is logged apart and the lists are still read', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { seen } = await mount('main', requests({ getNavigationMarketsInfo: async () => Promise.reject(new Error('down')) }));
    expect(error).toHaveBeenCalledWith('navigation menu failed', expect.any(Error));
    expect(seen.value?.fetchedGlobalHomeNavigation).toEqual([]);
    expect(seen.value?.currentInPlayEnabledEvents).toHaveLength(1);
    error.mockRestore();
  });

  it('posts only when a member changes identity', async () => {
    const { seen, posted } = await mount('main', requests());
    const before = posted.length;
    const value = seen.value as NavigationValue;
    await act(async () => value.updateNavigationState({ currentInLiveEvents: value.currentInLiveEvents }));
    expect(posted.length).toBe(before);
    await act(async () => value.updateNavigationState({ currentInLiveEvents: [] }));
    expect(posted.length).toBe(before + 1);
  });

  it('fails outside its provider', async () => {
    function Lost() {
      useEventsNavigation();
      return null;
    }
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await expect(render(<Lost />)).rejects.toThrow('useEventsNavigation must be used within a NavigationProvider');
    error.mockRestore();
  });
});

describe('ProviderStack', () => {
  it('puts the last provider outermost', async () => {
    const Order = createContext<string>('');
    const named = (name: string) =>
      function Named({ children }: { children: ReactNode }) {
        return <Order.Provider value={`${useContext(Order)}${name}`}>{children}</Order.Provider>;
      };
    function Show() {
      return <span data-testid="order">{useContext(Order)}</span>;
    }
    const container = await render(
      <ProviderStack providers={[named('A'), named('B'), named('C')]}>
        <Show />
      </ProviderStack>,
    );
    expect(container.textContent).toBe('CBA');
  });
});
