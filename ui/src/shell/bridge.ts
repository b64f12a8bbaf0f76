import type { KelvarinBridge, NativeEvent } from './types';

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
export async function invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  const native = bridge();
  if (!native) throw NO_BRIDGE;
  return (await native.invoke(cmd, args)) as T;
}

export async function listen<T = unknown>(
  event: string,
  handler: (e: NativeEvent<T>) => void,
): Promise<() => void> {
  const native = bridge();
  if (!native) throw NO_BRIDGE;
  return native.listen(event, handler as (e: NativeEvent) => void);
}

// JSON has no undefined: an omitted payload travels as null.
export async function emit(event: string, payload?: unknown): Promise<void> {
  await invoke('plugin:event|emit', { event, payload: payload ?? null });
}

export async function emitTo(target: string, event: string, payload?: unknown): Promise<void> {
  await invoke('plugin:event|emit_to', { target, event, payload: payload ?? null });
}
