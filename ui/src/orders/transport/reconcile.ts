// A placement whose answer was lost is looked up by its customer order reference, never sent again.

export const RECONCILE_RETRY_MS = 300;

export interface CurrentOrder {
  readonly betId?: string;
  readonly marketId?: string;
  readonly selectionId?: number;
  readonly side?: string;
  readonly orderType?: string;
  readonly persistenceType?: string;
  readonly status?: string;
  readonly priceSize?: { readonly price?: number; readonly size?: number };
  readonly sizeMatched?: number;
  readonly averagePriceMatched?: number;
  readonly placedDate?: string;
  readonly customerOrderRef?: string;
}

export interface PlacementReport {
  readonly status?: string;
  readonly errorCode?: string;
  readonly marketId?: string;
  readonly _reconciled?: boolean;
  readonly instructionReports?: readonly Readonly<Record<string, unknown>>[];
  readonly [key: string]: unknown;
}

export interface ReconcileDeps {
  /** The current orders carrying the reference; throws when the listing failed. */
  readonly listByRef: (customerOrderRef: string) => Promise<readonly CurrentOrder[]>;
  readonly wait: (ms: number) => Promise<void>;
}

const numberOr = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

/** The placement's report as the exchange would have given it, from the order found. */
export function reconciledReport(order: CurrentOrder, marketId: string): PlacementReport {
  return {
    status: 'SUCCESS',
    marketId: order.marketId ?? marketId,
    _reconciled: true,
    instructionReports: [
      {
        status: 'SUCCESS',
        betId: order.betId,
        orderStatus: order.status,
        sizeMatched: numberOr(order.sizeMatched, 0),
        averagePriceMatched: numberOr(order.averagePriceMatched, 0),
        placedDate: order.placedDate,
        instruction: {
          selectionId: order.selectionId,
          side: order.side,
          orderType: order.orderType,
          limitOrder: {
            size: order.priceSize?.size,
            price: order.priceSize?.price,
            persistenceType: order.persistenceType,
          },
        },
      },
    ],
  };
}

/**
 * The report of the order carrying exactly this reference, asking twice (300 ms apart) when the
 * first answer is empty; null when no such order is found or the listing fails. Another order of
 * the list is never taken for it.
 */
export async function reconcilePlacement(
  customerOrderRef: string | undefined,
  marketId: string,
  { listByRef, wait }: ReconcileDeps,
): Promise<PlacementReport | null> {
  if (!customerOrderRef) return null;
  const find = (orders: readonly CurrentOrder[]) => orders.find((order) => order.customerOrderRef === customerOrderRef);
  try {
    let orders = await listByRef(customerOrderRef);
    if (orders.length === 0) {
      await wait(RECONCILE_RETRY_MS);
      orders = await listByRef(customerOrderRef);
    }
    const order = find(orders);
    return order ? reconciledReport(order, marketId) : null;
  } catch {
    return null;
  }
}
