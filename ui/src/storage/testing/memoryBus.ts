import { isWindowLabel } from '../keys';
import type { MirrorHandler, StorageEnv } from '../storageEnv';
import { MemoryStorage } from './memoryStorage';

interface Delivery {
  readonly target: string | null;
  readonly event: string;
  readonly payload: unknown;
  readonly source: string;
}

/** The native key-value store as the commands see it: any window reads, trusted windows write. */
export class MemoryKvStore {
  readonly values = new Map<string, unknown>();
  readonly calls: { label: string; command: string; args: Record<string, unknown> }[] = [];

  answer(label: string, command: string, args: Record<string, unknown>): unknown {
    this.calls.push({ label, command, args });
    if (command === 'app_kv_get') return this.values.get(String(args.key)) ?? null;
    if (!isWindowLabel(label)) throw 'BLOCKED|command not available to this window';
    if (command === 'app_kv_set') {
      if (args.value === null) this.values.delete(String(args.key));
      else this.values.set(String(args.key), structuredClone(args.value));
      return null;
    }
    if (command === 'app_kv_remove') {
      for (const key of args.keys as string[]) this.values.delete(key);
      return null;
    }
    throw `unknown command ${command}`;
  }
}

/**
 * Stands in for the shell between simulated windows: events are delivered asynchronously, a
 * payload is copied as JSON would copy it, and every delivery carries the sender's real label.
 */
export class MemoryBus {
  readonly kv = new MemoryKvStore();
  readonly deliveries: Delivery[] = [];
  private readonly listeners = new Map<string, Map<string, Set<MirrorHandler>>>();
  private pending = Promise.resolve();

  /** A window on the bus; `local` may be shared, as windows of one profile share local storage. */
  window(label: string, local: Storage = new MemoryStorage(), extra: Partial<StorageEnv> = {}): StorageEnv & { logs: string[] } {
    this.listeners.set(label, new Map());
    const logs: string[] = [];
    return {
      local: () => local,
      ownLabel: () => label,
      emit: async (event, payload) => this.send(label, null, event, payload),
      emitTo: async (target, event, payload) => this.send(label, target, event, payload),
      listen: async (event, handler) => {
        const byEvent = this.listeners.get(label);
        if (!byEvent) throw new Error(`window ${label} is closed`);
        const handlers = byEvent.get(event) ?? new Set<MirrorHandler>();
        byEvent.set(event, handlers);
        handlers.add(handler);
        return () => handlers.delete(handler);
      },
      windowLabels: async () => [...this.listeners.keys()],
      invoke: async (command, args) => this.kv.answer(label, command, args),
      log: (event, detail) => logs.push(`${event} ${detail}`),
      warnStorageFull: () => logs.push('toast storagePressure.full'),
      now: () => Date.now(),
      logs,
      ...extra,
    };
  }

  close(label: string): void {
    this.listeners.delete(label);
  }

  /** Waits until every event sent so far, and every event those caused, has been delivered. */
  async settle(): Promise<void> {
    for (let round = 0; round < 20; round += 1) {
      const before = this.pending;
      await before;
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (before === this.pending) return;
    }
  }

  private send(source: string, target: string | null, event: string, payload: unknown): void {
    const copy = JSON.parse(JSON.stringify(payload ?? null)) as unknown;
    this.deliveries.push({ target, event, payload: copy, source });
    this.pending = this.pending.then(async () => {
      await Promise.resolve();
      for (const [label, byEvent] of this.listeners) {
        if (target !== null && label !== target) continue;
        for (const handler of byEvent.get(event) ?? []) handler(copy, source);
      }
    });
  }
}
