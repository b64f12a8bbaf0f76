import { createTicks } from '../../market-data';
import { createUid } from '../../utils';
import { createPendingBetEngine } from './pendingBetEngine';

/** The window's one trigger engine; its records live as long as the page. */
export const pendingBetEngine = createPendingBetEngine({
  ticks: createTicks(),
  now: () => Date.now(),
  setTimer: (run, ms) => setTimeout(run, ms),
  clearTimer: (id) => clearTimeout(id as ReturnType<typeof setTimeout>),
  newId: createUid,
});

const { store } = pendingBetEngine;
const debug = Object.freeze({
  size: () => store.size,
  all: () => store.all(),
  byMarket: (marketId: string) => store.byMarket(marketId),
  byParentRef: (parentRef: string) => store.byParentRef(parentRef),
  byPrice: (marketId: string, selectionId: number, price: number) => store.byPrice(marketId, selectionId, price),
  bySelection: (marketId: string, selectionId: number) => store.bySelection(marketId, selectionId),
  engine: pendingBetEngine,
  store,
});

if (typeof window !== 'undefined') {
  Object.assign(window, { __pendingBetEngineDebug: debug, __pb: debug });
}
