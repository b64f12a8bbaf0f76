import { currentWindowLabel, emit as shellEmit, invoke, listen as shellListen } from '../shell';
import type { NativeEvent } from '../shell';
import { redactLogDetail } from './redact';

export { invoke };
export type { NativeEvent };

export const MAIN_WINDOW_LABEL = 'main';

export type EventHandler<T = unknown> = (event: NativeEvent<T>) => void;

export function listen<T = unknown>(event: string, handler: EventHandler<T>): Promise<() => void> {
  return shellListen<T>(event, handler);
}

let ownLabel: string | null | undefined;

/** Hears only the emissions addressed to this window; the label never changes, so it is read once. */
export function listenScoped<T = unknown>(event: string, handler: EventHandler<T>): Promise<() => void> {
  ownLabel ??= currentWindowLabel();
  const label = ownLabel;
  return shellListen<T>(event, (e) => {
    if (e.target !== null && e.target === label) handler(e);
  });
}

export function emit(event: string, payload?: unknown): Promise<void> {
  return shellEmit(event, payload);
}

export function parseEventPayload<T = unknown>(event: { payload: unknown }): T {
  const { payload } = event;
  if (typeof payload !== 'string') return payload as T;
  try {
    return JSON.parse(payload) as T;
  } catch {
    return payload as T;
  }
}

let knownVersion: string | null = null;

/** The running version; it never changes, so the answer is kept for the views drawn after it. */
export function getCurrentVersion(): Promise<string> {
  return invoke<string>('plugin:app|version').then((version) => (knownVersion = version));
}

/** The version an earlier read brought, or null before one has answered. */
export const knownCurrentVersion = (): string | null => knownVersion;

export async function exitApp(code = 0): Promise<true> {
  await invoke('plugin:process|exit', { code });
  return true;
}

export async function openExternalUrl(url: string): Promise<void> {
  await invoke('plugin:shell|open', { path: url });
}

/** A connection-log line, secrets removed before they leave the page; logging must never break its caller. */
export function logConnEvent(event: string, detail: unknown = ''): void {
  try {
    invoke('log_conn_event_js', { event, detail: redactLogDetail(detail) }).catch(() => undefined);
  } catch {
    // The bridge may be missing altogether.
  }
}
