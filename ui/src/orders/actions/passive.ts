// A passive bet rests without waiting for the market's bet delay.

export interface PassiveCheck {
  readonly side: string;
  readonly price: number | string;
  readonly bestBack?: number | null;
  readonly bestLay?: number | null;
  readonly orderType?: string;
  readonly persistenceType?: string;
  readonly timeInForce?: unknown;
  readonly minFillSize?: unknown;
  readonly betTargetType?: unknown;
  readonly betDelayModels?: readonly string[] | null;
}

const set = (value: unknown) => value !== undefined && value !== null && value !== '';
const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

export function isPassiveBet(bet: PassiveCheck): boolean {
  if (!(bet.betDelayModels ?? []).includes('PASSIVE')) return false;
  if (String(bet.orderType ?? 'LIMIT').toUpperCase() !== 'LIMIT') return false;
  if (String(bet.persistenceType ?? 'LAPSE').toUpperCase() !== 'LAPSE') return false;
  if (set(bet.timeInForce) || set(bet.minFillSize) || set(bet.betTargetType)) return false;
  const price = Number(bet.price);
  const side = String(bet.side).toUpperCase();
  if (side === 'BACK') return finite(bet.bestBack) && price > bet.bestBack;
  if (side === 'LAY') return finite(bet.bestLay) && price < bet.bestLay;
  return false;
}

interface RunnerPrices {
  readonly highest?: { readonly lay?: number | null } | null;
  readonly lowest?: { readonly back?: number | null } | null;
}

/** The best prices a bet on the runner meets: to back, the highest lay offer; to lay, the lowest back offer. */
export const bestPrices = (runner: RunnerPrices | null | undefined) => ({
  bestBack: runner?.highest?.lay ?? null,
  bestLay: runner?.lowest?.back ?? null,
});

export const countdownKey = (marketId: unknown, selectionId: unknown, price: unknown) =>
  `${String(marketId)}@@${String(selectionId)}@@${String(price)}`;
