import { markInPlayEvents, type NavigationMessage } from '../browser/navigation/markInPlay';

const scope = self as unknown as { onmessage: ((event: MessageEvent) => void) | null; postMessage(value: unknown): void };

// Every message carries its own copy of the tree: flags last only while the event is listed.
scope.onmessage = (event: MessageEvent<NavigationMessage>) => {
  scope.postMessage(markInPlayEvents(event.data ?? {}));
};
