import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../../app/testing';
import { LoadingProvider } from '../../kit';
import { CoreProvider } from '../../session';
import { UserSettingsProvider } from '../../storage';
import type { LiveScoresClient } from './liveScoresClient';
import { liveScoreInputs } from './liveScoreInputs';
import { LivescoresProvider, useEventLivescore, useLivescores } from './LivescoresProvider';
import { storeLoggedInCore, stubEventBridge } from '../testing/fakeBridge';

vi.mock('worker-timers', () => import('../../session/testing/globalTimers'));

afterEach(() => {
  cleanup();
  localStorage.clear();
  liveScoreInputs.set({ ownTarget: null, extraEventIds: [], liveMarkets: [], inPlayMarkets: [] });
});

async function mount(label: string, client: LiveScoresClient) {
  storeLoggedInCore();
  const bridge = stubEventBridge(label);
  const seen: { map: unknown; entry: unknown } = { map: null, entry: null };
  function Probe() {
    seen.map = useLivescores().liveScoresData;
    seen.entry = useEventLivescore('7');
    return null;
  }
  await render(
    <LoadingProvider>
      <CoreProvider>
        <UserSettingsProvider>
          <LivescoresProvider client={client} windowLabel={label}>
            <Probe />
          </LivescoresProvider>
        </UserSettingsProvider>
      </CoreProvider>
    </LoadingProvider>,
  );
  await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  return { ...bridge, seen };
}

const idleClient = (): LiveScoresClient => ({
  runListScores: vi.fn(async ({ liveScoresData }) => ({ ...liveScoresData })),
  runSingleScores: vi.fn(async ({ id }) => ({ [String(id)]: { betfair: { score: `of ${String(id)}` } } })),
});

describe('LivescoresProvider', () => {
  it('a market view window takes broadcasts only from main, and announces its event', async () => {
    liveScoreInputs.set({ ownTarget: { eventId: '7', eventTypeId: '2' } });
    const { send, seen, emitted } = await mount('1_2:::marketView', idleClient());
    expect(emitted).toContainEqual(['livescore-subscribe', { windowLabel: '1_2:::marketView', eventId: '7', eventTypeId: '2' }]);
    expect(emitted).toContainEqual(['livescore-sync-request', null]);
    for (const source of ['radar-9', '1_3:::marketView', null]) {
      await send('sync-livescores', source, { eventId: '7', livescore: { betfair: { forged: true } } });
    }
    expect(seen.map).toEqual({});
    await send('sync-livescores', 'main', { eventId: '7', livescore: { betfair: { score: '1-0' } } });
    expect(seen.map).toEqual({ 7: { betfair: { score: '1-0' } } });
    expect(seen.entry).toEqual({ betfair: { score: '1-0' } });
  });

  it('main takes subscriptions only from market view windows and polls what they show', async () => {
    const client = idleClient();
    const { send, seen } = await mount('main', client);
    await send('livescore-subscribe', 'radar-9', { windowLabel: '1_2:::marketView', eventId: '8', eventTypeId: '2' });
    await send('livescore-subscribe', null, { windowLabel: '1_2:::marketView', eventId: '9', eventTypeId: '2' });
    await send('livescore-subscribe', '1_2:::marketView', { windowLabel: '1_2:::marketView', eventId: '7', eventTypeId: '2' });
    // The next single-score round, on its 2.5 s timer.
    await vi.waitFor(
      async () => {
        await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
        expect(seen.map).toEqual({ 7: { betfair: { score: 'of 7' } } });
      },
      { timeout: 5000 },
    );
    const asked = vi.mocked(client.runSingleScores).mock.calls.map(([input]) => input.id);
    expect(new Set(asked)).toEqual(new Set(['7']));
  });
});
