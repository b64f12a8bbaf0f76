// Over/under and handicap families: the next higher and lower line among an event's markets.
export type LineKind = 'totals' | 'handicap';

export interface LineMarket {
  readonly marketId?: string | number;
  readonly id?: string | number;
  readonly marketName?: string;
  readonly name?: string;
  readonly marketType?: string;
  readonly description?: { readonly marketType?: string } | null;
  readonly event?: { readonly id?: string | number } | null;
  readonly eventId?: string | number;
}

export interface LineStep<M extends LineMarket = LineMarket> {
  readonly market: M;
  readonly line: number;
  readonly kind: LineKind;
  readonly label: string;
}

interface LineOf {
  readonly kind: LineKind;
  readonly line: number;
  readonly family: string;
}

const TOTALS = /^OVER_UNDER_(\d+)$/;
const HANDICAP = /(^|_)HANDICAP$/;
const TRAILING_NUMBER = /(-?\+?\d+(?:\.\d+)?)\s*$/;

const typeOf = (market: LineMarket) => String(market.description?.marketType ?? market.marketType ?? '').toUpperCase();
const nameOf = (market: LineMarket) => String(market.marketName ?? market.name ?? '');
const idOf = (market: LineMarket) => String(market.marketId ?? market.id ?? '');
const eventOf = (market: LineMarket) => String(market.event?.id ?? market.eventId ?? '');

export function lineOf(market: LineMarket): LineOf | null {
  const type = typeOf(market);
  const totals = TOTALS.exec(type);
  if (totals) return { kind: 'totals', line: Number(totals[1]) / 10, family: [eventOf(market), 'OVER_UNDER', ''].join('|') };
  if (!HANDICAP.test(type)) return null;
  const name = nameOf(market);
  const number = TRAILING_NUMBER.exec(name);
  if (!number) return null;
  const line = Number(number[1]!.replace('+', ''));
  if (!Number.isFinite(line)) return null;
  const prefix = name.slice(0, number.index).trim().toLowerCase();
  return { kind: 'handicap', line, family: [eventOf(market), type, prefix].join('|') };
}

export const lineKindOf = (market: LineMarket | null | undefined): LineKind | null => (market ? lineOf(market)?.kind ?? null : null);

const labelOf = (kind: LineKind, line: number) => (kind === 'handicap' && line > 0 ? `+${line}` : String(line));

export function findLineSteps<M extends LineMarket>(
  markets: ReadonlyArray<M | null | undefined>, current: M,
): { next: LineStep<M> | null; prev: LineStep<M> | null } {
  const present = markets.filter((market): market is M => Boolean(market));
  const reference = present.find((market) => idOf(market) === idOf(current)) ?? current;
  const own = lineOf(reference);
  if (!own) return { next: null, prev: null };
  const byLine = new Map<number, LineStep<M>>();
  for (const market of present) {
    if (!idOf(market)) continue;
    const line = lineOf(market);
    if (!line || line.family !== own.family || byLine.has(line.line)) continue;
    byLine.set(line.line, { market, line: line.line, kind: line.kind, label: labelOf(line.kind, line.line) });
  }
  const steps = [...byLine.values()].sort((a, b) => a.line - b.line);
  return {
    next: steps.find((step) => step.line > own.line) ?? null,
    prev: [...steps].reverse().find((step) => step.line < own.line) ?? null,
  };
}
