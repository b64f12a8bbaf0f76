import { buildExchangeHeaders, type StoredJurisdiction } from '../../session';
import { buildBody, fetch as shellFetch, invoke as shellInvoke, type FetchResult } from '../../utils';
import { orderTextLanguage } from './errorTexts';
import { reconcilePlacement, type CurrentOrder, type PlacementReport } from './reconcile';
import {
  cancelOrdersBody, listOrdersByRefBody, placeOrdersBody, replaceOrdersBody, updateOrdersBody, type BetRef,
  type PlacementFields,
} from './requestBodies';
import { betTransportError, exchangeRefusal } from './transportError';

export interface BetTransportDeps {
  readonly invoke: (command: string, args: Record<string, unknown>) => Promise<unknown>;
  readonly fetch: (url: string, options: { method: string; headers: Record<string, string>; body: string }) => Promise<
    Pick<FetchResult, 'status' | 'data'> | null
  >;
  readonly wait: (ms: number) => Promise<void>;
}

const defaultDeps: BetTransportDeps = {
  invoke: (command, args) => shellInvoke(command, args),
  fetch: (url, options) => shellFetch(url, options),
  wait: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
};

export interface BetTransportOptions {
  readonly exchangeToken: string | null | undefined;
  readonly exchange: StoredJurisdiction | null | undefined;
  /** The language of the failure texts; Portuguese and the other three app languages have their own. */
  readonly language?: string;
}

export interface MarketOrderDefinitions {
  readonly orderType?: string;
  readonly persistenceType?: string;
  readonly [key: string]: unknown;
}

export interface CancelRequest {
  readonly bets: readonly BetRef[];
  readonly marketId: string;
  readonly sizeReduction?: number | null;
}

export interface ReplaceRequest {
  readonly bets: readonly BetRef[];
  readonly marketId: string;
  readonly newPrice: number | string;
}

export interface UpdateRequest {
  readonly bets: readonly BetRef[];
  readonly marketId: string;
  readonly newPersistenceType: string;
}

export interface BetRequests {
  placeBet(bet: PlacementFields, definitions?: MarketOrderDefinitions): Promise<PlacementReport | undefined>;
  cancelBet(request: CancelRequest): Promise<Record<string, unknown>>;
  replaceBet(request: ReplaceRequest): Promise<Record<string, unknown> | undefined>;
  updateBet(request: UpdateRequest): Promise<Record<string, unknown> | undefined>;
}

type Answer = Record<string, unknown> | null | undefined;
const asRecord = (value: unknown): Answer =>
  value !== null && typeof value === 'object' ? (value as Record<string, unknown>) : undefined;
const hasError = (answer: Answer) => answer?.error !== undefined && answer.error !== null;

/** The bet transport of one session, or nothing without a token and an application key. */
export function makeBetRequests(
  { exchangeToken, exchange, language }: BetTransportOptions,
  deps: BetTransportDeps = defaultDeps,
): BetRequests | undefined {
  const appKey = exchange?.appKey;
  if (!exchangeToken || !appKey) return undefined;
  const bettingUrl = exchange?.bettingUrl ?? '';
  const texts = orderTextLanguage(language ?? 'pt');
  const session = { bettingUrl, appKey, ssoid: exchangeToken };
  const headers = buildExchangeHeaders(exchangeToken, appKey);

  const listByRef = async (customerOrderRef: string): Promise<readonly CurrentOrder[]> => {
    const answer = asRecord(await deps.invoke('list_orders_native', { ...session, body: buildBody(listOrdersByRefBody(customerOrderRef)) }));
    if (hasError(answer)) throw exchangeRefusal('place', answer?.error, texts);
    const orders = asRecord(answer?.result)?.currentOrders;
    return Array.isArray(orders) ? (orders as CurrentOrder[]) : [];
  };

  const post = (body: unknown) => deps.fetch(bettingUrl, { method: 'POST', headers, body: buildBody(body) });
  const wrapped = async <T>(what: string, call: () => Promise<T>): Promise<T> => {
    try {
      return await call();
    } catch (cause) {
      throw new Error(`${what} failed: ${cause instanceof Error ? cause.message : String(cause)}`, { cause });
    }
  };

  return Object.freeze({
    async placeBet(bet: PlacementFields, definitions: MarketOrderDefinitions = {}) {
      const merged: PlacementFields = {
        ...bet,
        orderType: definitions.orderType ?? bet.orderType,
        persistenceType: definitions.persistenceType ?? bet.persistenceType,
      };
      const customerOrderRef = bet.customerOrderRef === undefined ? '' : String(bet.customerOrderRef);
      let answer: Answer;
      try {
        answer = asRecord(
          await deps.invoke('place_order_native', { ...session, customerOrderRef, body: buildBody(placeOrdersBody(merged)) }),
        );
      } catch (failure) {
        const error = betTransportError('place', failure, texts);
        if (error.code !== 'AMBIGUOUS' && error.code !== 'DECODE') throw error;
        const report = await reconcilePlacement(customerOrderRef, String(bet.marketId), { listByRef, wait: deps.wait });
        if (report) return report;
        throw error;
      }
      if (hasError(answer)) throw exchangeRefusal('place', answer?.error, texts);
      return asRecord(answer?.result) as PlacementReport | undefined;
    },

    async cancelBet({ bets, marketId, sizeReduction }: CancelRequest) {
      const reduce = sizeReduction !== undefined && sizeReduction !== null;
      let answer: Answer;
      try {
        answer = asRecord(
          await deps.invoke('cancel_order_native', {
            ...session,
            customerRef: String(marketId),
            idempotent: !reduce,
            body: buildBody(cancelOrdersBody(marketId, bets, sizeReduction)),
          }),
        );
      } catch (failure) {
        throw betTransportError('cancel', failure, texts);
      }
      if (hasError(answer)) throw exchangeRefusal('cancel', answer?.error, texts);
      return answer ?? {};
    },

    replaceBet: ({ bets, marketId, newPrice }: ReplaceRequest) =>
      wrapped('replaceOrders', async () => {
        const response = await post(replaceOrdersBody(marketId, bets, newPrice));
        return response?.status === 200 ? (asRecord(response.data) ?? undefined) : undefined;
      }),

    updateBet: ({ bets, marketId, newPersistenceType }: UpdateRequest) =>
      wrapped('updateOrders', async () => {
        const response = await post(updateOrdersBody(marketId, bets, newPersistenceType));
        return response?.status === 200 ? (asRecord(asRecord(response.data)?.result) ?? undefined) : undefined;
      }),
  });
}
