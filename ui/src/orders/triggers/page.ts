import { createTicks, type Ticks } from '../../market-data';
import { createUid } from '../../utils';
import { createPendingBetEngine, type EngineTicks, type RunnerLevels } from './pendingBetEngine';
import { createTriggerFeed } from './streamFeed';

type BookSource = (marketId: string, selectionId: number) => RunnerLevels | null;
let bookSource: BookSource | null = null;

/** Where the engine reads a runner's merged book when a stop starts watching it. */
export function setTriggerBookSource(source: BookSource | null) {
  bookSource = source;
}

// The tick table is made when a trigger first needs it, not while the first frame is drawn.
let tickTable: Ticks | undefined;
const table = () => (tickTable ??= createTicks());
const ticks: EngineTicks = {
  getTick: (price, offset) => table().getTick(price, offset),
  getClosestTick: (price) => table().getClosestTick(price),
  getTickDifference: (a, b) => table().getTickDifference(a, b),
};

/** The window's one trigger engine; its records live as long as the page. */
export const pendingBetEngine = createPendingBetEngine({
  ticks,
  now: () => Date.now(),
  setTimer: (run, ms) => setTimeout(run, ms),
  clearTimer: (id) => clearTimeout(id as ReturnType<typeof setTimeout>),
  newId: createUid,
  readBook: (marketId, selectionId) => bookSource?.(marketId, selectionId) ?? null,
});

/** The stream's split lines go here; the engine sees them only while it holds a trigger. */
export const feedTriggerEngine = createTriggerFeed(pendingBetEngine);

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
