import { markInPlayEvents, type NavigationMessage } from './markInPlay';
import type { NavigationNode } from './navigationNode';

/** The part of a worker the navigation provider uses. */
export interface NavigationWorker {
  onmessage: ((event: MessageEvent<NavigationNode[]>) => void) | null;
  postMessage(message: NavigationMessage): void;
  terminate(): void;
}

/**
 * Where workers do not exist (the unit tests' document): the same marking on a later task, on
 * a copy of the message, answered in order.
 */
export function inlineNavigationWorker(): NavigationWorker {
  let ended = false;
  const worker: NavigationWorker = {
    onmessage: null,
    postMessage(message) {
      const copy = structuredClone(message);
      setTimeout(() => {
        if (!ended) worker.onmessage?.({ data: markInPlayEvents(copy) } as MessageEvent<NavigationNode[]>);
      });
    },
    terminate() {
      ended = true;
    },
  };
  return worker;
}
