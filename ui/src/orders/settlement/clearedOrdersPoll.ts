import { CLEARED_ORDER_ATTEMPTS_S } from './settlement';

export interface PollDeps {
  readonly getClearedOrders: () => Promise<readonly unknown[]>;
  readonly onFound: (orders: readonly unknown[]) => void;
  readonly setTimer: (run: () => void, ms: number) => unknown;
  readonly clearTimer: (id: unknown) => void;
}

/** Asks at 0, 4, 10, 20 and 40 s until an answer holds orders; the returned function stops it. */
export function pollClearedOrders({ getClearedOrders, onFound, setTimer, clearTimer }: PollDeps): () => void {
  let stopped = false;
  const timers = CLEARED_ORDER_ATTEMPTS_S.map((seconds) =>
    setTimer(() => {
      if (stopped) return;
      getClearedOrders().then(
        (orders) => {
          if (stopped || !Array.isArray(orders) || orders.length === 0) return;
          stop();
          onFound(orders);
        },
        () => undefined,
      );
    }, seconds * 1000),
  );
  function stop() {
    stopped = true;
    for (const timer of timers) clearTimer(timer);
  }
  return stop;
}
