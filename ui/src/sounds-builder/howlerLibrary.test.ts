import { afterEach, expect, it, vi } from 'vitest';
import { howlerLibrary } from './howlerLibrary';

afterEach(() => {
  vi.unstubAllGlobals();
});

it('makes its HTML5 players without an AudioContext, which would keep rendering silence', async () => {
  const made = vi.fn();
  // Howler takes a throwing constructor as no Web Audio and goes on, so a call shows here and nowhere else.
  vi.stubGlobal(
    'AudioContext',
    class {
      constructor() {
        made();
        throw new Error('no audio device in this test');
      }
    },
  );
  const { Howler } = await import('howler');
  const howls = () => (Howler as unknown as { _howls: unknown[] })._howls;
  new howlerLibrary({ src: ['kelvarin://localhost/a.mp3'], preload: false, html5: true, volume: 1, onloaderror: () => undefined, onplayerror: () => undefined });
  await vi.waitFor(() => expect(howls()).toHaveLength(1));
  expect(made).not.toHaveBeenCalled();
});
