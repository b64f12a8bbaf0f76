/// <reference lib="webworker" />
// The market worker: merges stream batches into the markets a window sends, off the page thread.
import { createRequestHandler } from '../market-data/worker/handleRequest';
import type { MarketWorkerRequest } from '../market-data/worker/protocol';

const handle = createRequestHandler();
const scope = self as unknown as DedicatedWorkerGlobalScope;

scope.onmessage = (event: MessageEvent<MarketWorkerRequest>) => {
  scope.postMessage(handle(event.data));
};
