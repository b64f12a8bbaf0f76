import { afterEach, expect, it, vi } from 'vitest';
import { sharedSizeStore } from './sizeStore';

const calls: [string, unknown][] = [];

function stubNative(answers: Record<string, unknown>) {
  vi.stubGlobal('__KELVARIN__', {
    label: 'main',
    invoke: async (cmd: string, args: unknown) => {
      calls.push([cmd, args]);
      return answers[cmd] ?? null;
    },
    listen: () => () => undefined,
  });
}

afterEach(() => {
  vi.unstubAllGlobals();
  calls.length = 0;
  localStorage.clear();
});

it('reads a size from the native store first, over a stale local copy', async () => {
  stubNative({ app_kv_get: { width: 1200, height: 900 } });
  localStorage.setItem('mainWindowSize', '{"width":500,"height":700}');
  expect(await sharedSizeStore.read('mainWindowSize')).toEqual({ width: 1200, height: 900 });
  expect(calls).toEqual([['app_kv_get', { key: 'mainWindowSize' }]]);
  expect(JSON.parse(localStorage.getItem('mainWindowSize') ?? 'null')).toEqual({ width: 1200, height: 900 });
});

it('falls back to local storage when the native store has no size', async () => {
  stubNative({});
  localStorage.setItem('mainWindowSize', '{"width":500,"height":700}');
  expect(await sharedSizeStore.read('mainWindowSize')).toEqual({ width: 500, height: 700 });
});

it('writes a size to local storage and to the native store', async () => {
  stubNative({});
  sharedSizeStore.write('mainWindowSize', { width: 1024, height: 800 });
  await vi.waitFor(() => expect(calls.some(([cmd]) => cmd === 'app_kv_set')).toBe(true));
  expect(calls).toContainEqual(['app_kv_set', { key: 'mainWindowSize', value: { width: 1024, height: 800 } }]);
  expect(JSON.parse(localStorage.getItem('mainWindowSize') ?? 'null')).toEqual({ width: 1024, height: 800 });
});
