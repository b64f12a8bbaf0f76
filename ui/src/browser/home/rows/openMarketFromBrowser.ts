import type { WindowMarket } from '../../../market-windows';

export interface OpenMarketDeps {
  readonly focusMarketViewWindow: (market: WindowMarket) => Promise<boolean>;
  readonly openMarket: (market: WindowMarket) => Promise<WindowMarket | undefined>;
  readonly openMarketViewWindow: (market: WindowMarket) => Promise<unknown>;
  readonly undockMode: boolean;
  readonly goToMarket: (market: WindowMarket) => void;
  readonly error: (text: string) => void;
}

/** Opens a market from the browser: focuses its window when it has one, else opens it docked or undocked. */
export async function openMarketFromBrowser(market: WindowMarket, deps: OpenMarketDeps): Promise<void> {
  try {
    if (await deps.focusMarketViewWindow(market)) return;
    const opened = await deps.openMarket(market);
    if (!opened) return;
    if (deps.undockMode) await deps.openMarketViewWindow(opened);
    else deps.goToMarket(opened);
  } catch (error) {
    deps.error(`error ${error instanceof Error ? error.message : String(error)}`);
    throw error;
  }
}
