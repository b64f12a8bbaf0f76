import { afterEach, describe, expect, it, vi } from 'vitest';
import type { NativeEvent } from '../../shell';

const guard = vi.hoisted(() => ({ releaseCloseGuard: vi.fn() }));
vi.mock('../../market-windows', () => ({
  releaseCloseGuard: guard.releaseCloseGuard,
  hasCloseGuard: () => false,
  waitCloseGuard: async () => true,
}));

const { installCloseHandling } = await import('./installCloseHandling');

afterEach(() => {
  vi.unstubAllGlobals();
  guard.releaseCloseGuard.mockClear();
});

function windowOf(label: string) {
  const listeners = new Map<string, (e: NativeEvent) => void>();
  vi.stubGlobal('__KELVARIN__', {
    label,
    invoke: async (cmd: string) => (cmd === 'plugin:event|listen' ? 1 : null),
    listen: (event: string, handler: (e: NativeEvent) => void) => {
      listeners.set(event, handler);
      return () => listeners.delete(event);
    },
  });
  return (source: string | null, payload: unknown = {}) =>
    listeners.get('close-guard-release')?.({ event: 'close-guard-release', payload, target: null, source });
}

describe('the close-guard release', () => {
  it.each([
    ['the native side', null, 1],
    ['the main window', 'main', 1],
    ['a market window', '1_2:::marketView', 0],
    ['a statistics window', 'radar-7', 0],
    ['the sign-in window', 'betfair-login', 0],
  ])('sent by %s releases the guard %i time(s)', async (_name, source, times) => {
    const release = windowOf('1_5:::marketView');
    await installCloseHandling();
    release(source);
    expect(guard.releaseCloseGuard).toHaveBeenCalledTimes(times);
  });

  it('from main applies only to the windows its label prefix names', async () => {
    const release = windowOf('1_5:::marketView');
    await installCloseHandling();
    release('main', { labelPrefix: '1_6:::' });
    expect(guard.releaseCloseGuard).not.toHaveBeenCalled();
    release('main', { labelPrefix: '1_5:::' });
    expect(guard.releaseCloseGuard).toHaveBeenCalledTimes(1);
  });
});
