import { invoke } from '../shell';

export const CLOSE_DRAIN_MS = 120;
export const CLOSE_NOTIFY_TIMEOUT_MS = 400;
export const CLOSE_CALL_DEADLINE_MS = 1000;
export const CLOSE_WATCHDOG_MS = CLOSE_NOTIFY_TIMEOUT_MS + CLOSE_DRAIN_MS + CLOSE_CALL_DEADLINE_MS;
export const CLOSE_FINAL_DEADLINE_MS = 2500;

export class CloseDeadlineError extends Error {
  readonly closeTimedOut = true;

  constructor(what: 'window close' | 'window destroy', ms: number) {
    super(`${what} did not settle within ${ms}ms`);
    this.name = 'CloseDeadlineError';
  }
}

export interface ClosableWindow {
  readonly label?: string;
  close(): Promise<unknown>;
  destroy?(): Promise<unknown>;
}

export interface CloseOptions {
  readonly drainMs?: number;
  readonly useDestroy?: boolean;
  readonly beforeClose?: () => void;
}

export type CloseWindow = (window: ClosableWindow | null | undefined, options?: CloseOptions) => Promise<void>;

type Invoke = (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

function withDeadline(call: () => Promise<unknown>, what: 'window close' | 'window destroy'): Promise<unknown> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const deadline = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new CloseDeadlineError(what, CLOSE_CALL_DEADLINE_MS)), CLOSE_CALL_DEADLINE_MS);
  });
  return Promise.race([Promise.resolve().then(call), deadline]).finally(() => clearTimeout(timer));
}

/**
 * One page's serial, de-duplicated close procedure: the native side hears of the close before
 * the window goes (so nothing is emitted to a window being torn down) and the mark is
 * withdrawn afterwards in case the window stayed.
 */
export function createWindowCloser(call: Invoke = invoke): CloseWindow {
  let queue: Promise<unknown> = Promise.resolve();
  const pending = new Map<string, { id: number; promise: Promise<void> }>();
  const running = new Set<string>();
  const generations = new Map<string, number>();
  let requests = 0;
  let generationCounter = 0;

  async function runWindowClose(window: ClosableWindow, options: CloseOptions): Promise<void> {
    const { label } = window;
    let generation: number | undefined;
    if (label !== undefined) {
      await Promise.race([call('notify_window_closing', { label }).catch(() => undefined), sleep(CLOSE_NOTIFY_TIMEOUT_MS)]);
      generation = ++generationCounter;
      generations.set(label, generation);
    }
    const drainMs = options.drainMs ?? CLOSE_DRAIN_MS;
    if (drainMs > 0) await sleep(drainMs);
    try {
      options.beforeClose?.();
    } catch {
      // The caller's bookkeeping must not stop the close.
    }
    if (label !== undefined) running.add(label);
    try {
      if (options.useDestroy && window.destroy) {
        const destroy = window.destroy.bind(window);
        await withDeadline(destroy, 'window destroy');
      } else {
        await withDeadline(() => window.close(), 'window close');
      }
    } finally {
      if (label !== undefined) {
        running.delete(label);
        setTimeout(() => {
          if (generations.get(label) !== generation) return;
          generations.delete(label);
          call('notify_window_closed', { label }).catch(() => undefined);
        }, CLOSE_WATCHDOG_MS);
      }
    }
  }

  return (window, options = {}) => {
    if (!window) return Promise.resolve();
    const { label } = window;
    if (label !== undefined && running.has(label)) return Promise.resolve();
    const earlier = label === undefined ? undefined : pending.get(label);
    if (earlier) return earlier.promise;

    const id = ++requests;
    let settle!: { resolve: () => void; reject: (error: unknown) => void };
    const promise = new Promise<void>((resolve, reject) => (settle = { resolve, reject }));
    if (label !== undefined) pending.set(label, { id, promise });
    const forget = () => {
      if (label !== undefined && pending.get(label)?.id === id) pending.delete(label);
    };
    queue = queue.then(() => {
      const procedure = runWindowClose(window, options);
      procedure.then(
        () => {
          forget();
          settle.resolve();
        },
        (error: unknown) => {
          forget();
          settle.reject(error);
        },
      );
      // One stuck window must not hold up the others.
      return Promise.race([procedure.catch(() => undefined), sleep(CLOSE_FINAL_DEADLINE_MS).then(forget)]);
    });
    return promise;
  };
}

export const closeWindowCoordinated: CloseWindow = createWindowCloser();

/** A window of the shell by label, as `closeWindowCoordinated` takes it. */
export function shellWindowHandle(label: string): ClosableWindow {
  return {
    label,
    close: () => invoke('plugin:window|close', { label }),
    destroy: () => invoke('plugin:window|destroy', { label }),
  };
}
