import { createMarkets, type Markets } from './markets';
import { createPnl, type Pnl } from './pnl';
import { createRunners, type RunnerOptions, type Runners } from './runners';
import { createTicks, type Ticks } from './ticks';

export interface MarketEngines {
  readonly ticks: Ticks;
  readonly pnl: Pnl;
  readonly runners: Runners;
  readonly markets: Markets;
}

/** The engine chain, wired once per window and once in the market worker. */
export function createMarketEngines(options: RunnerOptions = {}): MarketEngines {
  const ticks = createTicks();
  const pnl = createPnl(ticks);
  const runners = createRunners(ticks, options);
  const markets = createMarkets(runners, pnl);
  return Object.freeze({ ticks, pnl, runners, markets });
}

/** The market worker's engines: its records reach the page only in their wire form, so their keyed views are shared. */
export const createWorkerEngines = (): MarketEngines => createMarketEngines({ ownViews: false });
