import type { LadderFeed } from '../canvas/ladderFrame';
import type { LadderRunner } from '../model/ladderRows';
import type { TriggerLike } from '../model/priceMarks';

const level = (lay: number, back: number, traded: number) => ({ lay, back, traded });

/** A small fixed book around evens, with one of each overlay, for the ladder sheet. */
export const FIXED_MARKET_ID = '1.999000001';
export const FIXED_SELECTION_ID = '4242';

const unmatchedBet = { betId: 'u-1', side: 'BACK', price: 2.1, size: 5, sizeRemaining: 5, placedDate: 1 };
const matchedBet = { betId: 'm-1', side: 'BACK', price: 2, size: 10, sizeMatched: 10, avgPriceMatched: 2, status: 'EXECUTION_COMPLETE' };

export const fixedRunner: LadderRunner = Object.freeze({
  selectionId: FIXED_SELECTION_ID,
  fullState: {
    '1.95': level(10, 0, 0),
    '1.96': level(300, 0, 0),
    '1.97': level(45, 0, 0),
    '1.98': level(120, 0, 50),
    '1.99': level(0, 0, 400),
    '2': level(0, 80, 120),
    '2.02': level(0, 200, 0),
    '2.04': level(0, 33, 0),
    '2.06': level(0, 500, 0),
  },
  highest: { lay: 1.98, back: 2.06, traded: 2 },
  lowest: { lay: 1.95, back: 2, traded: 1.98 },
  sum: { lay: 475, back: 813, traded: 570 },
  tallest: { lay: 300, back: 500, traded: 400 },
  grid: {
    highest: { lay: [{ price: 1.98, size: 120 }, { price: 1.97, size: 45 }, { price: 1.96, size: 300 }, { price: 1.95, size: 10 }] },
    lowest: { back: [{ price: 2, size: 80 }, { price: 2.02, size: 200 }, { price: 2.04, size: 33 }, { price: 2.06, size: 500 }] },
  },
  wom: { lay: 0.4, back: 0.6 },
  lastPriceTraded: 1.99,
  lastTradedHistory: [{ value: 1.99, timestamp: 3 }, { value: 2, timestamp: 2 }, { value: 1.99, timestamp: 1 }],
  activeOrders: {
    all: [unmatchedBet, matchedBet],
    matched: [matchedBet],
    unmatched: [unmatchedBet],
    pending: [],
    unmatchedByPrice: { '2.1': { all: [unmatchedBet], back: [unmatchedBet], lay: [], sumSizeRemaining: 5 } },
  },
});

const TRIGGERS: readonly TriggerLike[] = [{ type: 'stop_loss', status: 'WATCHING', targetPrice: 1.9, displayableUntil: null }];
const COUNTDOWNS = { [`${FIXED_MARKET_ID}@@${FIXED_SELECTION_ID}@@2.2`]: 3 };
const NONE = Object.freeze({});
const NO_IDS: ReadonlySet<string> = new Set();

export const fixedFeed = (runner: LadderRunner = fixedRunner, status = 'OPEN'): LadderFeed => ({
  runner: () => runner,
  sharkRunner: () => null,
  marketStatus: () => status,
  triggers: () => TRIGGERS,
  countdowns: () => COUNTDOWNS,
  secondaryCountdowns: () => NONE,
  cancelling: () => NO_IDS,
  subscribe: () => () => undefined,
});
