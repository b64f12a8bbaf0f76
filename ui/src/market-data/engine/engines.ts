import { createMarkets, type Markets } from './markets';
import { createPnl, type Pnl } from './pnl';
import { createRunners, type Runners } from './runners';
import { createTicks, type Ticks } from './ticks';

export interface MarketEngines {
  readonly ticks: Ticks;
  readonly pnl: Pnl;
  readonly runners: Runners;
  readonly markets: Markets;
}

/** The engine chain, wired once per window and once in the market worker. */
export function createMarketEngines(): MarketEngines {
  const ticks = createTicks();
  const pnl = createPnl(ticks);
  const runners = createRunners(ticks);
  const markets = createMarkets(runners, pnl);
  return Object.freeze({ ticks, pnl, runners, markets });
}
