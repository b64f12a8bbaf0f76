import { vi } from 'vitest';
import type { NativeEvent } from '../../shell';

/** A page bridge for one window label that records calls and lets a test deliver events. */
export function pageBridge(label: string, answer: (cmd: string, args?: Record<string, unknown>) => unknown = () => null) {
  const calls: { cmd: string; args?: Record<string, unknown> }[] = [];
  const handlers = new Map<string, Set<(event: NativeEvent) => void>>();
  vi.stubGlobal('__KELVARIN__', {
    label,
    invoke: async (cmd: string, args?: Record<string, unknown>) => {
      calls.push({ cmd, args });
      return answer(cmd, args);
    },
    listen: (event: string, handler: (event: NativeEvent) => void) => {
      const set = handlers.get(event) ?? new Set();
      set.add(handler);
      handlers.set(event, set);
      return () => set.delete(handler);
    },
  });
  return {
    calls,
    deliver(event: string, payload: unknown, source: string | null) {
      for (const handler of handlers.get(event) ?? []) handler({ event, payload, target: null, source });
    },
  };
}
