import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '../../app/testing';
import { LoadingProvider } from '../../kit';
import { CoreProvider } from '../../session';
import { storeLoggedInCore, stubEventBridge } from '../testing/fakeBridge';
import { RadarProvider, useRadar, type RadarValue } from './RadarProvider';

afterEach(() => {
  cleanup();
  localStorage.clear();
});

const FEED = [{ id: '30000001', srId: 'sr:match:1' }];
const MAPPED = { 30000001: { matchId: 'sr:match:1', uniqueTournamentId: '1032', sportId: '1', williamHillId: null } };

async function mount(label: string) {
  storeLoggedInCore();
  const bridge = stubEventBridge(label, (cmd) => (cmd === 'http_get_json' ? FEED : null));
  const seen: { value: RadarValue | null } = { value: null };
  function Probe() {
    seen.value = useRadar();
    return null;
  }
  await render(
    <LoadingProvider>
      <CoreProvider>
        <RadarProvider windowLabel={label}>
          <Probe />
        </RadarProvider>
      </CoreProvider>
    </LoadingProvider>,
  );
  await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  return { ...bridge, seen };
}

describe('RadarProvider', () => {
  it('main fetches the feed once and answers a program window to its own label', async () => {
    const { send, invoked, seen } = await mount('main');
    expect(seen.value?.radarData).toEqual(MAPPED);
    expect(seen.value?.getRadarDataForEvent(30000001)?.matchId).toBe('sr:match:1');
    expect(invoked.filter(([cmd]) => cmd === 'http_get_json')).toHaveLength(1);
    await send('radar-mapping-request', 'radar-9', { windowLabel: '1_2:::marketView' });
    await send('radar-mapping-request', '1_2:::marketView', { windowLabel: 'main' });
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    const replies = invoked.filter(([cmd]) => cmd === 'plugin:event|emit_to');
    expect(replies).toEqual([['plugin:event|emit_to', { target: '1_2:::marketView', event: 'radar-mapping', payload: { mapping: MAPPED } }]]);
    expect(invoked.filter(([cmd]) => cmd === 'http_get_json')).toHaveLength(1);
  });

  it('another window asks main and takes a mapping only from main', async () => {
    const { send, emitted, seen, invoked } = await mount('1_2:::marketView');
    expect(emitted).toContainEqual(['radar-mapping-request', { windowLabel: '1_2:::marketView' }]);
    await send('radar-mapping', '1_3:::marketView', { mapping: { 1: { matchId: 'forged' } } });
    expect(seen.value?.radarData).toEqual({});
    await send('radar-mapping', 'main', { mapping: MAPPED });
    expect(seen.value?.getRadarDataForEvent('30000001')?.matchId).toBe('sr:match:1');
    expect(invoked.filter(([cmd]) => cmd === 'http_get_json')).toHaveLength(0);
  });

  it('fails outside its provider', async () => {
    function Lost() {
      useRadar();
      return null;
    }
    const error = console.error;
    console.error = () => undefined;
    await expect(render(<Lost />)).rejects.toThrow('useRadar must be used within a RadarProvider');
    console.error = error;
  });
});
