// Where a dragged bet may go.

export interface DragSource {
  readonly selectionId: string;
  readonly marketId: string;
  readonly windowId: string;
  readonly price: number;
  readonly hasUnmatched: boolean;
}

export interface DropTarget {
  readonly price: number | null;
  readonly selectionId: string;
  readonly marketId: string;
  readonly windowId: string;
}

export type DropOutcome =
  | { readonly kind: 'none' }
  | { readonly kind: 'error'; readonly text: string }
  | { readonly kind: 'replace'; readonly price: number }
  | { readonly kind: 'move-triggers'; readonly price: number };

export const CROSS_MARKET_TEXT = 'Cannot move bets across markets';
export const crossRunnerText = (from: string, to: string) => `You can't move bet from runner ${from} to runner ${to}`;

export function dropOutcome(source: DragSource, target: DropTarget | null, inMainWindow: boolean): DropOutcome {
  if (!target || target.price === null || !Number.isFinite(target.price)) return { kind: 'none' };
  if (target.windowId !== source.windowId) return { kind: 'none' };
  if (target.selectionId !== source.selectionId) {
    return inMainWindow ? { kind: 'error', text: crossRunnerText(source.selectionId, target.selectionId) } : { kind: 'none' };
  }
  if (target.marketId !== source.marketId) return { kind: 'error', text: CROSS_MARKET_TEXT };
  if (target.price === source.price) return { kind: 'none' };
  return source.hasUnmatched ? { kind: 'replace', price: target.price } : { kind: 'move-triggers', price: target.price };
}
