import { eventIdOf, marketIdOf, normaliseEventId, type WindowMarket } from './marketShape';
import type { LiveMarket, OpenMarkets } from './openMarkets';
import { marketViewLabel, marketWindowPrefix } from './windowLabels';
import { isMarketViewWindowLabel } from '../storage/constants/predicates';
import { marketIdFromLabel } from '../utils/markets';

export const MARKET_CAP = 10;
export const RECENT_OPEN_MS = 8000;
export const MISSING_STALE_MS = 20_000;
const SESSION_ERRORS = ['401', 'Unauthorized', 'INVALID_SESSION_INFORMATION'];

export interface MarketOpener {
  openMarketById(market: WindowMarket): Promise<LiveMarket>;
}

export interface MarketFunctionsDeps {
  readonly open: OpenMarkets;
  /** The market service, or nothing while logged out. */
  readonly service: () => MarketOpener | null | undefined;
  readonly undockMode: () => boolean;
  readonly labels: () => Promise<readonly string[]>;
  readonly closeWindow: (label: string) => Promise<void>;
  readonly emit: (event: string, payload: unknown) => Promise<void>;
  readonly startLoading: (text: string) => void;
  readonly stopLoading: () => void;
  readonly error: (text: string) => void;
  readonly clearSearch: () => void;
  readonly logout: (reason: string) => void;
  readonly log: (event: string, detail: string) => void;
  readonly now: () => number;
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** Event id to the label of its statistics window; one map for the page. */
const statsWindows = new Map<string, string>();

export function recordStatsWindow(eventId: unknown, label: string): void {
  const id = normaliseEventId(eventId);
  if (id && label) statsWindows.set(id, label);
}

export function createMarketFunctions(deps: MarketFunctionsDeps) {
  const { open } = deps;
  const pending = new Set<string>();
  const recentOpens = new Map<string, number>();
  const missingSince = new Map<string, number>();

  const liveMarketIds = (labels: readonly string[]) =>
    new Set(labels.filter(isMarketViewWindowLabel).map((label) => marketIdFromLabel(label)));

  const countOpen = (ids: readonly string[], self: string) =>
    ids.filter((id) => String(open.market(id)?.status ?? '').toUpperCase() !== 'CLOSED').length +
    [...pending].filter((id) => id !== self).length;

  function drop(id: string) {
    open.setIds((ids) => (ids.includes(id) ? ids.filter((other) => other !== id) : ids));
    open.removeMarket(id);
    if (open.current() === id) open.setCurrent(null);
  }

  async function reconcileBeforeCap(id: string): Promise<number> {
    const labels = await deps.labels();
    const live = liveMarketIds(labels);
    const now = deps.now();
    for (const [recent, at] of recentOpens) {
      if (now - at < RECENT_OPEN_MS) live.add(recent);
      else recentOpens.delete(recent);
    }
    for (const stale of open.ids().filter((other) => !live.has(other))) drop(stale);
    return countOpen(open.ids().filter((other) => live.has(other)), id);
  }

  async function openMarket(market: WindowMarket): Promise<LiveMarket | WindowMarket | undefined> {
    const service = deps.service();
    if (!service) return undefined;
    const id = marketIdOf(market);
    if (open.ids().includes(id)) {
      open.setCurrent(id);
      return open.market(id) ?? market;
    }
    pending.add(id);
    let count = countOpen(open.ids(), id);
    if (deps.undockMode() && count >= MARKET_CAP) {
      try {
        count = await reconcileBeforeCap(id);
      } catch (error) {
        console.error('Error reconciling market windows before cap check:', error);
      }
    }
    if (count >= MARKET_CAP) {
      pending.delete(id);
      open.setCurrent(null);
      deps.error(`You can only have ${MARKET_CAP} markets open at the same time.`);
      return undefined;
    }
    deps.startLoading('Opening market...');
    try {
      const state = await service.openMarketById(market);
      deps.clearSearch();
      if (!deps.undockMode()) open.setMarket(id, state);
      open.setIds((ids) => (ids.includes(id) ? ids : [...ids, id]));
      const now = deps.now();
      for (const [recent, at] of recentOpens) if (now - at >= RECENT_OPEN_MS) recentOpens.delete(recent);
      recentOpens.set(id, now);
      open.setCurrent(id);
      return state;
    } catch (error) {
      const text = errorText(error);
      deps.error(`error ${text}`);
      const matched = SESSION_ERRORS.filter((word) => text.includes(word));
      if (matched.length) {
        deps.log('logout-trigger', `at=open-market matched=${matched.join(',')} err=${text.slice(0, 90)}`);
        deps.logout('open-market-401');
      }
      return undefined;
    } finally {
      pending.delete(id);
      deps.stopLoading();
    }
  }

  const othersOfEvent = (id: string, eventId: string) =>
    eventId !== '' && open.markets().some((state) => marketIdOf(state) !== id && eventIdOf(state) === eventId);

  async function closeStatsWindow(eventId: string, labels: readonly string[]) {
    const label = statsWindows.get(eventId);
    if (!label) return;
    statsWindows.delete(eventId);
    if (labels.includes(label)) await deps.closeWindow(label);
  }

  async function closeMarket(market: WindowMarket | null | undefined): Promise<void> {
    if (!deps.service()) return;
    const id = marketIdOf(market);
    if (!id) {
      open.setCurrent(null);
      return;
    }
    try {
      const prefix = marketWindowPrefix(id);
      await deps.emit('close-guard-release', { labelPrefix: prefix })
        .catch((error: unknown) => console.error('Error releasing close guard:', error));
      const labels = await deps.labels();
      await Promise.all(labels.filter((label) => label.startsWith(prefix)).map((label) =>
        deps.closeWindow(label).catch((error: unknown) => console.error('Error closing market window:', error))));
      const eventId = eventIdOf(market) || eventIdOf(open.market(id));
      if (eventId && !othersOfEvent(id, eventId)) {
        await closeStatsWindow(eventId, labels).catch((error: unknown) => console.error('Error closing stats window:', error));
      }
      drop(id);
    } catch (error) {
      deps.error(`error ${errorText(error)}`);
    }
  }

  async function replaceMarket(next: WindowMarket, old: WindowMarket): Promise<void> {
    const service = deps.service();
    if (!service) return;
    deps.startLoading('Opening market...');
    try {
      const state = await service.openMarketById(next);
      const oldId = marketIdOf(old);
      const newId = marketIdOf(next);
      open.replaceMarket(oldId, newId, state);
      open.setIds((ids) => (ids.includes(oldId) ? ids.map((id) => (id === oldId ? newId : id)) : ids));
      open.setCurrent(newId);
    } catch (error) {
      deps.error(`error ${errorText(error)}`);
    } finally {
      deps.stopLoading();
    }
  }

  /** Main window, undock mode: a market view window went away. */
  async function marketWindowClosed(marketId: string): Promise<void> {
    const eventId = eventIdOf(open.market(marketId));
    const lastOfEvent = eventId !== '' && !othersOfEvent(marketId, eventId);
    drop(marketId);
    try {
      const labels = await deps.labels();
      const prefix = marketWindowPrefix(marketId);
      const own = marketViewLabel(marketId);
      await Promise.all(labels.filter((label) => label.startsWith(prefix) && label !== own).map((label) =>
        deps.closeWindow(label).catch((error: unknown) => console.error('Error closing market child window:', error))));
      if (lastOfEvent) {
        await closeStatsWindow(eventId, labels).catch((error: unknown) => console.error('Error closing stats window:', error));
      }
    } catch (error) {
      console.error('Error closing market child windows:', error);
    }
  }

  function addOpenId(id: string) {
    if (id) open.setIds((ids) => (ids.includes(id) ? ids : [...ids, id]));
  }

  async function backfill(): Promise<void> {
    try {
      for (const id of liveMarketIds(await deps.labels())) addOpenId(id);
    } catch (error) {
      console.error('Error backfilling activeMarketIds from existing windows:', error);
    }
  }

  function marketWindowReady(marketId: string, market?: LiveMarket | null): void {
    if (market) open.setMarket(marketId, market);
    addOpenId(marketId);
  }

  /** One round of the watch over market view windows that vanished without a word. */
  async function reconcileOpenWindows(): Promise<void> {
    if (!open.ids().length) {
      missingSince.clear();
      return;
    }
    try {
      const live = liveMarketIds(await deps.labels());
      const now = deps.now();
      for (const id of open.ids()) {
        if (live.has(id)) missingSince.delete(id);
        else if (!missingSince.has(id)) missingSince.set(id, now);
        else if (now - missingSince.get(id)! >= MISSING_STALE_MS) {
          missingSince.delete(id);
          drop(id);
        }
      }
      for (const id of [...missingSince.keys()]) if (!open.ids().includes(id)) missingSince.delete(id);
    } catch (error) {
      console.error('Error reconciling activeMarketIds against open windows:', error);
    }
  }

  function windowCreateFailed(marketId: string): void {
    recentOpens.delete(marketId);
    missingSince.delete(marketId);
    drop(marketId);
  }

  return {
    openMarket, closeMarket, replaceMarket, marketWindowClosed, backfill, marketWindowReady, reconcileOpenWindows,
    windowCreateFailed,
  };
}

export type MarketFunctions = ReturnType<typeof createMarketFunctions>;
