import { act } from 'react';
import { vi } from 'vitest';

type Handler = (event: { event: string; payload: unknown; target: string | null; source: string | null }) => void;

/**
 * A page bridge whose events the test sends, each with the sender the shell would stamp; it
 * records what the page emits and invokes.
 */
export function stubEventBridge(label: string, answer: (cmd: string, args: Record<string, unknown>) => unknown = () => null) {
  const handlers = new Map<string, Set<Handler>>();
  const emitted: [string, unknown][] = [];
  const invoked: [string, Record<string, unknown>][] = [];
  vi.stubGlobal('__KELVARIN__', {
    label,
    invoke: async (cmd: string, args: Record<string, unknown> = {}) => {
      invoked.push([cmd, args]);
      if (cmd === 'plugin:event|emit') emitted.push([String(args.event), args.payload]);
      return answer(cmd, args);
    },
    listen: (event: string, handler: Handler) => {
      const set = handlers.get(event) ?? new Set<Handler>();
      handlers.set(event, set);
      set.add(handler);
      return () => set.delete(handler);
    },
  });
  const send = (event: string, source: string | null, payload: unknown) =>
    act(async () => handlers.get(event)?.forEach((handler) => handler({ event, payload, target: null, source })));
  return { send, emitted, invoked };
}

/** A logged-in session as "main" writes it. */
export const storeLoggedInCore = () =>
  localStorage.setItem(
    'core',
    JSON.stringify({ exchangeToken: 't', vendorClientId: 'v', appKey: 'k', exchange: { name: 'X', appKey: 'k' } }),
  );
