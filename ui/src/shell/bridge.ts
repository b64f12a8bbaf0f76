import type { InvokeOptions, KelvarinBridge, NativeEvent } from './types';

const NO_BRIDGE = 'no bridge';

function bridge(): KelvarinBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__KELVARIN__;
}

export function hasBridge(): boolean {
  return bridge() !== undefined;
}

export function currentWindowLabel(): string | null {
  return bridge()?.label ?? null;
}

/** Resolves with the command's JSON result; rejects with the native error text. */
export async function invoke<T = unknown>(
  cmd: string,
  args?: Record<string, unknown>,
  options?: InvokeOptions,
): Promise<T> {
  const native = bridge();
  if (!native) throw NO_BRIDGE;
  return (await (options === undefined ? native.invoke(cmd, args) : native.invoke(cmd, args, options))) as T;
}

export async function listen<T = unknown>(
  event: string,
  handler: (e: NativeEvent<T>) => void,
): Promise<() => void> {
  const native = bridge();
  if (!native) throw NO_BRIDGE;
  return native.listen(event, handler as (e: NativeEvent) => void);
}

/**
 * Holds a listener that registers asynchronously; the answer removes it, also when called before
 * the registration finished (an effect's clean-up may run first).
 */
export function heldListener(registration: Promise<() => void>): () => void {
  let stop: (() => void) | null = null;
  let gone = false;
  registration.then(
    (unlisten) => (gone ? unlisten() : (stop = unlisten)),
    () => undefined,
  );
  return () => {
    gone = true;
    stop?.();
  };
}

/**
 * As listen, hearing only events sent by one of `senders`: a window's label, or null for the
 * native side. The sender is set natively, so a page cannot claim another's.
 */
export async function listenFrom<T = unknown>(
  event: string,
  senders: readonly (string | null)[],
  handler: (e: NativeEvent<T>) => void,
): Promise<() => void> {
  return listen<T>(event, (e) => {
    if (senders.includes(e.source)) handler(e);
  });
}

// JSON has no undefined: an omitted payload travels as null.
export async function emit(event: string, payload?: unknown): Promise<void> {
  await invoke('plugin:event|emit', { event, payload: payload ?? null });
}

export async function emitTo(target: string, event: string, payload?: unknown): Promise<void> {
  await invoke('plugin:event|emit_to', { target, event, payload: payload ?? null });
}

export const CLOSE_REQUESTED = 'shell://close-requested';

export interface CloseRequest {
  /** Keeps the window open; the page then closes it itself when it is ready. */
  preventDefault(): void;
}

/**
 * Hears this window's close requests, which only the shell itself sends. While a handler is
 * registered the shell holds every close; the window closes once the handlers have run, unless
 * one of them prevented it.
 */
export async function onCloseRequested(handler: (request: CloseRequest) => void | Promise<void>): Promise<() => void> {
  // The page hears the event before the shell starts holding closes for it: a close asked in
  // between would otherwise be held with nobody to finish it.
  const removeLocal = await listenFrom(CLOSE_REQUESTED, [null], async () => {
    let prevented = false;
    await handler({ preventDefault: () => (prevented = true) });
    if (!prevented) await invoke('plugin:window|destroy');
  });
  let eventId: number;
  try {
    eventId = await invoke<number>('plugin:event|listen', { event: CLOSE_REQUESTED });
  } catch (error) {
    removeLocal();
    throw error;
  }
  return () => {
    removeLocal();
    void invoke('plugin:event|unlisten', { eventId }).catch(() => undefined);
  };
}
