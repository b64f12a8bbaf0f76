import { createUid } from './numbers';
import type { PendingItem } from './types';

export const TRIGGER_TICK_OFFSET = 'tick_offset';
export const TRIGGER_STOP_LOSS = 'stop_loss';
export const TRIGGER_FILL_KILL = 'fill_kill';
export const TRIGGER_SUSPENDED = 'suspended';

const KINDS: ReadonlySet<unknown> = new Set([TRIGGER_SUSPENDED, TRIGGER_TICK_OFFSET, TRIGGER_STOP_LOSS, TRIGGER_FILL_KILL]);

export interface PendingOutcome {
  readonly pending: readonly PendingItem[];
  /** Fill-or-kill items just added: the trigger engine arms their timers. */
  readonly fillKill: readonly PendingItem[];
}

type Instruction = Readonly<Record<string, unknown>>;

const refersTo = (item: PendingItem, ref: unknown) => ref !== undefined && (item.customerOrderRef === ref || item.ref === ref);

/** Applies "add", "remove" and "update" instructions to a runner's pending follow-up orders. */
export function applyPendingInstructions(
  pending: readonly PendingItem[],
  instructions: readonly Instruction[],
  ids: { readonly marketId?: string; readonly selectionId: string },
): PendingOutcome {
  let next = pending;
  const fillKill: PendingItem[] = [];
  for (const { _action, ...item } of instructions) {
    if (_action === 'add' && KINDS.has(item.type)) {
      const uid = createUid();
      const added: PendingItem = {
        ...item,
        type: item.type as string,
        customerOrderRef: uid,
        ref: uid,
        parentBetId: item.betId,
        marketId: ids.marketId,
        selectionId: ids.selectionId,
      };
      next = [...next, added];
      if (added.type === TRIGGER_FILL_KILL) fillKill.push(added);
    } else if (_action === 'remove') {
      let at = -1;
      next.forEach((entry, index) => {
        if (refersTo(entry, item.ref)) at = index;
      });
      if (at >= 0) next = next.filter((_, index) => index !== at);
    } else if (_action === 'update' && typeof item.price === 'number') {
      const at = next.findIndex((entry) => refersTo(entry, item.ref));
      if (at >= 0) next = next.map((entry, index) => (index === at ? { ...entry, price: item.price as number } : entry));
    }
  }
  return { pending: next, fillKill };
}
