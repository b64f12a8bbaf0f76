export interface CloseGuard {
  /** Answers whether the window may close; may be asynchronous. */
  ask: () => boolean | Promise<boolean>;
  abort?: () => void;
}

export const CLOSE_GUARD_GRACE_MS = 8000;

/** The page's one close guard: a question asked before the window closes. */
export function createCloseGuard(now: () => number = Date.now) {
  let guard: CloseGuard | null = null;
  let releasedForGood = false;
  let lastYesAt = Number.NEGATIVE_INFINITY;
  let waiting: { promise: Promise<boolean>; answer: (yes: boolean) => void } | null = null;

  // Only an answered question opens the grace: a guard let go with no one asking grants nothing.
  const answerWaiting = (yes: boolean) => {
    const current = waiting;
    waiting = null;
    if (!current) return;
    if (yes) lastYesAt = now();
    current.answer(yes);
  };

  function registerCloseGuard(candidate: Partial<CloseGuard>): () => void {
    if (typeof candidate.ask !== 'function') return () => undefined;
    const entry: CloseGuard = { ask: candidate.ask, abort: candidate.abort };
    guard = entry;
    return () => {
      if (guard === entry) guard = null;
      answerWaiting(true);
    };
  }

  function waitCloseGuard(): Promise<boolean> {
    if (releasedForGood || !guard || now() - lastYesAt < CLOSE_GUARD_GRACE_MS) return Promise.resolve(true);
    if (waiting) return waiting.promise;
    let answer!: (yes: boolean) => void;
    const promise = new Promise<boolean>((resolve) => (answer = resolve));
    const current = { promise, answer };
    waiting = current;
    const asked = guard;
    Promise.resolve()
      .then(() => asked.ask())
      .then(
        (reply) => reply !== false,
        () => true,
      )
      .then((yes) => {
        // A release in the meantime has answered already.
        if (waiting === current) answerWaiting(yes);
      });
    return promise;
  }

  function releaseCloseGuard(): void {
    releasedForGood = true;
    try {
      guard?.abort?.();
    } catch {
      // Releasing must finish whatever the view's abort does.
    }
    answerWaiting(true);
  }

  return { registerCloseGuard, hasCloseGuard: () => guard !== null, waitCloseGuard, releaseCloseGuard };
}

export const { registerCloseGuard, hasCloseGuard, waitCloseGuard, releaseCloseGuard } = createCloseGuard();
