import { afterEach, describe, expect, it, vi } from 'vitest';
import type { KelvarinBridge, NativeEvent } from './types';
import { currentWindowLabel, emit, emitTo, hasBridge, invoke, listen, listenFrom, onCloseRequested } from './bridge';

function fakeBridge(invokeImpl: KelvarinBridge['invoke'] = async () => null) {
  const handlers = new Map<string, Set<(e: NativeEvent) => void>>();
  const native = {
    label: 'main',
    invoke: vi.fn(invokeImpl),
    listen: vi.fn((event: string, handler: (e: NativeEvent) => void) => {
      const set = handlers.get(event) ?? new Set();
      set.add(handler);
      handlers.set(event, set);
      return () => set.delete(handler);
    }),
  };
  const deliver = (e: NativeEvent) => handlers.get(e.event)?.forEach((handler) => handler(e));
  vi.stubGlobal('__KELVARIN__', Object.freeze(native));
  return { native, deliver };
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('without the native bridge', () => {
  it.each([
    ['invoke', () => invoke('plugin:app|version')],
    ['listen', () => listen('tick', () => {})],
    ['emit', () => emit('tick')],
    ['emitTo', () => emitTo('radar', 'tick')],
  ])('%s rejects with "no bridge"', async (_name, call) => {
    await expect(call()).rejects.toBe('no bridge');
  });

  it('reports no bridge and no label', () => {
    expect(hasBridge()).toBe(false);
    expect(currentWindowLabel()).toBeNull();
  });
});

describe('with the native bridge', () => {
  it('reports the bridge and the window label', () => {
    fakeBridge();
    expect(hasBridge()).toBe(true);
    expect(currentWindowLabel()).toBe('main');
  });

  it.each([
    ['a string', '0.4.51'],
    ['an object', { name: 'Kelvarin', windows: ['main'] }],
    ['null', null],
  ])('invoke resolves with %s unchanged', async (_kind, result) => {
    const { native } = fakeBridge(async () => result);
    await expect(invoke('plugin:app|version', { verbose: true })).resolves.toBe(result);
    expect(native.invoke).toHaveBeenCalledWith('plugin:app|version', { verbose: true });
  });

  it('invoke rejects with the native error text unchanged', async () => {
    fakeBridge(() => Promise.reject('unknown command: plugin:app|nope'));
    await expect(invoke('plugin:app|nope')).rejects.toBe('unknown command: plugin:app|nope');
  });

  it('invoke turns a synchronous native throw into a rejection', async () => {
    fakeBridge(() => {
      throw 'bad arguments';
    });
    await expect(invoke('plugin:app|name')).rejects.toBe('bad arguments');
  });

  it('listen delivers events until its remover is called', async () => {
    const { deliver } = fakeBridge();
    const seen: NativeEvent<number>[] = [];
    const remove = await listen<number>('tick', (e) => seen.push(e));

    const first: NativeEvent = { event: 'tick', payload: 1, target: null, source: null };
    deliver(first);
    deliver({ event: 'other', payload: 2, target: null, source: null });
    remove();
    deliver({ event: 'tick', payload: 3, target: 'main', source: '1_2:::marketView' });

    expect(seen).toEqual([first]);
  });

  it('listenFrom hears only the senders it names, null being the native side', async () => {
    const { deliver } = fakeBridge();
    const heard: (string | null)[] = [];
    await listenFrom('tick', [null, 'main'], (e) => heard.push(e.source));
    for (const source of [null, 'main', 'radar-1', '1_2:::marketView', 'mainx', '']) {
      deliver({ event: 'tick', payload: null, target: null, source });
    }
    expect(heard).toEqual([null, 'main']);
  });

  it.each([
    ['emit with a payload', () => emit('odds', { id: 7 }), 'plugin:event|emit', { event: 'odds', payload: { id: 7 } }],
    ['emit without a payload', () => emit('odds'), 'plugin:event|emit', { event: 'odds', payload: null }],
    [
      'emitTo with a payload',
      () => emitTo('radar', 'odds', [1, 2]),
      'plugin:event|emit_to',
      { target: 'radar', event: 'odds', payload: [1, 2] },
    ],
    [
      'emitTo without a payload',
      () => emitTo('radar', 'odds'),
      'plugin:event|emit_to',
      { target: 'radar', event: 'odds', payload: null },
    ],
  ])('%s invokes the event command', async (_name, call, cmd, args) => {
    const { native } = fakeBridge();
    await expect(call()).resolves.toBeUndefined();
    expect(native.invoke).toHaveBeenCalledWith(cmd, args);
  });

  it('emit rejects with the native error text', async () => {
    fakeBridge(() => Promise.reject('no such window: radar'));
    await expect(emitTo('radar', 'odds')).rejects.toBe('no such window: radar');
  });
});

describe('close requests', () => {
  const closeRequest = { event: 'shell://close-requested', payload: null, target: 'main', source: null };

  it.each([
    ['closes the window when no handler holds it', false, true],
    ['keeps the window open when a handler prevents it', true, false],
  ])('%s', async (_name, prevent, destroyed) => {
    const { native, deliver } = fakeBridge(async (cmd) => (cmd === 'plugin:event|listen' ? 5 : null));
    await onCloseRequested((request) => {
      if (prevent) request.preventDefault();
    });
    expect(native.invoke).toHaveBeenCalledWith('plugin:event|listen', { event: 'shell://close-requested' });
    deliver(closeRequest);
    await vi.waitFor(() => expect(native.invoke).toHaveBeenCalledTimes(destroyed ? 2 : 1));
    if (destroyed) expect(native.invoke).toHaveBeenLastCalledWith('plugin:window|destroy', undefined);
  });

  it.each([['main'], ['radar-1']])('does not hear a close request sent by the page of window %s', async (source) => {
    const { native, deliver } = fakeBridge(async (cmd) => (cmd === 'plugin:event|listen' ? 5 : null));
    const heard = vi.fn();
    await onCloseRequested(heard);
    deliver({ ...closeRequest, source });
    await Promise.resolve();
    expect(heard).not.toHaveBeenCalled();
    expect(native.invoke).not.toHaveBeenCalledWith('plugin:window|destroy', undefined);
  });

  it('handles a close asked while the shell is still being told to hold closes', async () => {
    let registered!: (id: number) => void;
    const { native, deliver } = fakeBridge((cmd) =>
      cmd === 'plugin:event|listen' ? new Promise((resolve) => (registered = resolve)) : Promise.resolve(null),
    );
    const heard = vi.fn();
    const installing = onCloseRequested((request) => {
      heard();
      request.preventDefault();
    });
    await vi.waitFor(() => expect(native.invoke).toHaveBeenCalledWith('plugin:event|listen', { event: 'shell://close-requested' }));
    deliver({ event: 'shell://close-requested', payload: null, target: 'main', source: null });
    registered(3);
    await installing;
    expect(heard).toHaveBeenCalledTimes(1);
  });

  it('stops holding closes once removed', async () => {
    const { native } = fakeBridge(async (cmd) => (cmd === 'plugin:event|listen' ? 5 : null));
    const remove = await onCloseRequested(() => {});
    remove();
    expect(native.invoke).toHaveBeenLastCalledWith('plugin:event|unlisten', { eventId: 5 });
  });
});
