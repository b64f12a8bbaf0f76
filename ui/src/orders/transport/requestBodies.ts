// The exchange's order requests as JSON-RPC bodies: pure, so the texts sent are tested as they are.

const PREFIX = 'SportsAPING/v1.0/';

export interface RpcBody {
  readonly jsonrpc: '2.0';
  readonly method: string;
  readonly params: Readonly<Record<string, unknown>>;
  readonly id: 1;
}

export const rpcBody = (method: string, params: Readonly<Record<string, unknown>>): RpcBody => ({
  jsonrpc: '2.0',
  method: `${PREFIX}${method}`,
  params,
  id: 1,
});

const upper = (value: unknown): string => String(value ?? '').toUpperCase();
const text = (value: unknown, fallback = ''): string =>
  value === undefined || value === null || value === '' ? fallback : String(value);
/** Sizes go to the exchange in pounds and pence. */
export const sizeText = (value: unknown): string => Number(value).toFixed(2);

export interface PlacementFields {
  readonly marketId: string;
  readonly selectionId: number | string;
  readonly handicap?: number | string;
  readonly side: string;
  readonly size: number | string;
  readonly price: number | string;
  readonly orderType?: string;
  readonly persistenceType?: string;
  readonly customerOrderRef?: string;
  readonly async?: boolean;
}

export function placeOrdersBody(bet: PlacementFields): RpcBody {
  return rpcBody('placeOrders', {
    marketId: text(bet.marketId),
    instructions: [
      {
        orderType: upper(bet.orderType ?? 'LIMIT'),
        selectionId: text(bet.selectionId),
        handicap: text(bet.handicap, '0'),
        side: upper(bet.side),
        limitOrder: {
          size: sizeText(bet.size),
          price: text(bet.price),
          persistenceType: upper(bet.persistenceType ?? 'LAPSE'),
        },
        customerOrderRef: text(bet.customerOrderRef),
      },
    ],
    async: bet.async === true ? 'true' : 'false',
  });
}

export interface BetRef {
  readonly betId: string | number;
}

export function cancelOrdersBody(marketId: string, bets: readonly BetRef[], sizeReduction?: number | null): RpcBody {
  const reduce = sizeReduction !== undefined && sizeReduction !== null;
  return rpcBody('cancelOrders', {
    marketId: text(marketId),
    instructions: bets.map(({ betId }) =>
      reduce ? { betId: text(betId), sizeReduction: sizeText(sizeReduction) } : { betId: text(betId) },
    ),
  });
}

export function replaceOrdersBody(marketId: string, bets: readonly BetRef[], newPrice: number | string): RpcBody {
  return rpcBody('replaceOrders', {
    marketId: text(marketId),
    instructions: bets.map(({ betId }) => ({ betId: text(betId), newPrice: text(newPrice) })),
  });
}

export function updateOrdersBody(marketId: string, bets: readonly BetRef[], newPersistenceType: string): RpcBody {
  return rpcBody('updateOrders', {
    marketId: text(marketId),
    instructions: bets.map(({ betId }) => ({ betId: text(betId), newPersistenceType: upper(newPersistenceType) })),
  });
}

export const listOrdersByRefBody = (customerOrderRef: string): RpcBody =>
  rpcBody('listCurrentOrders', { customerOrderRefs: [text(customerOrderRef)], dateRange: {} });
