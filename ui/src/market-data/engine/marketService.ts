import { marketIdOf } from './batch';
import type { Markets } from './markets';
import type { CurrencySettings } from './numbers';
import type { Change, EngineAction, EngineSettings, MarketState, Watcher } from './types';

/** The exchange read requests the service needs; the real ones come from the market request service. */
export interface MarketRequests {
  getSingleMarketInfo(args: { readonly marketId: string }): Promise<Change | null | undefined>;
  getNewMarketInfo(args: { readonly marketId: string }): Promise<Change | null | undefined>;
  readonly [member: string]: unknown;
}

export interface MarketRequestsOptions {
  readonly exchangeToken: string;
  readonly exchange: unknown;
  readonly locale: string;
}

export interface MarketServiceOptions extends CurrencySettings {
  readonly markets: Markets;
  readonly exchangeToken: string;
  readonly exchange: unknown;
  readonly makeMarketRequests: (options: MarketRequestsOptions) => MarketRequests | null | undefined;
  readonly locale?: string;
  /** The account's commission after its discount. */
  readonly betCommission?: number;
}

export type MarketMapById = Readonly<Record<string, MarketState>>;

/** The request members are there only while a session is: the request layer makes none without one. */
export interface MarketService extends Partial<MarketRequests> {
  updateMarkets(
    markets: MarketMapById,
    changes: readonly Change[],
    settings?: EngineSettings,
    watchers?: readonly Watcher[],
  ): { readonly updated: MarketMapById; readonly actions: EngineAction[] };
  openMarketById(market: Change): Promise<MarketState>;
  healMarketCatalogue(marketId: string | undefined, market: MarketState | undefined): Promise<MarketState | null>;
}

const isEmpty = (value: unknown) =>
  value === null || value === undefined || (Array.isArray(value) && value.length === 0);

const field = (record: unknown, key: string): unknown =>
  record !== null && typeof record === 'object' ? (record as Record<string, unknown>)[key] : undefined;

/** A market opened from a cached record needs the catalogue when it cannot be named or dated. */
function lacksCatalogue(market: MarketState): boolean {
  return (
    !market.runners[0]?.runnerName ||
    !field(market.event, 'name') ||
    !field(market.eventType, 'id') ||
    !(market.marketStartTime ?? market.marketTime) ||
    !market.marketName
  );
}

export function createMarketService(options: MarketServiceOptions): MarketService {
  const { markets, exchangeToken, exchange, locale = 'en', betCommission } = options;
  const currencyCode = options.currencyCode ?? 'GBP';
  const currencyExchangeRates = options.currencyExchangeRates ?? {};
  const requests = options.makeMarketRequests({ exchangeToken, exchange, locale });
  const own: EngineSettings = { currencyCode, currencyExchangeRates, betCommission };
  const withOwn = (settings: EngineSettings = {}): EngineSettings => Object.assign({}, settings, own);
  const need = (): MarketRequests => {
    if (!requests) throw new Error('no market requests without a session');
    return requests;
  };

  const apply = (market: MarketState, change: Change | null | undefined): MarketState =>
    isEmpty(change) ? market : (markets.update(market, change as Change, own).updated ?? market);

  return Object.freeze({
    ...requests,
    updateMarkets(current: MarketMapById, changes: readonly Change[], settings?: EngineSettings, watchers?: readonly Watcher[]) {
      const byId = new Map<string, Change[]>();
      for (const change of changes) {
        const id = marketIdOf(change);
        if (id === undefined) continue;
        const group = byId.get(id);
        if (group) group.push(change);
        else byId.set(id, [change]);
      }
      const effective = withOwn(settings);
      const actions: EngineAction[] = [];
      let updated: Record<string, MarketState> | null = null;
      for (const id in current) {
        const group = byId.get(id);
        if (!group) continue;
        const market = current[id] as MarketState;
        let next = market;
        for (const change of group) {
          const result = markets.update(next, change, effective, watchers);
          actions.push(...result.actions);
          next = result.updated ?? next;
        }
        if (next !== market) (updated ??= { ...current })[id] = next;
      }
      return { updated: updated ?? current, actions };
    },
    async openMarketById(record: Change): Promise<MarketState> {
      const marketId = marketIdOf(record);
      try {
        const created = markets.create(record, own).updated;
        if (!created || marketId === undefined) throw new Error('the record names no market');
        const exchangeRequests = need();
        const catalogueOf = async (): Promise<Change | null | undefined> => {
          const first = await exchangeRequests.getSingleMarketInfo({ marketId });
          return isEmpty(first) ? exchangeRequests.getSingleMarketInfo({ marketId }).catch(() => undefined) : first;
        };
        const book = exchangeRequests.getNewMarketInfo({ marketId });
        // Waiting on both together leaves neither failure unhandled when the other fails first.
        const [catalogue, answer] = await Promise.all([lacksCatalogue(created) ? catalogueOf() : undefined, book]);
        return apply(apply(created, catalogue), answer);
      } catch (cause) {
        const reason = cause instanceof Error ? cause.message : String(cause);
        throw new Error(`could not open market ${marketId ?? '?'}: ${reason}`, { cause });
      }
    },
    async healMarketCatalogue(marketId: string | undefined, market: MarketState | undefined): Promise<MarketState | null> {
      if (!marketId || !market || !requests) return null;
      try {
        const catalogue = await requests.getSingleMarketInfo({ marketId });
        return isEmpty(catalogue) ? null : apply(market, catalogue);
      } catch {
        return null;
      }
    },
  });
}
