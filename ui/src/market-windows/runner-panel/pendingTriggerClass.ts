import { pillColour, type PendingBet, type TriggerStatus } from '../../orders';

const FINAL: readonly TriggerStatus[] = ['PLACED', 'CANCELLED', 'FAILED'];

type TriggerMark = Pick<PendingBet, 'type' | 'status' | 'displayableUntil' | 'lastVisibleStatus'>;

/** The marker colour of a price row's first pending trigger. */
export function pendingTriggerClass(triggers: readonly TriggerMark[] | null | undefined): string | null {
  const first = triggers?.[0];
  if (!first || pillColour(first.type, 'WATCHING') === null) return null;
  const shown = FINAL.includes(first.status) ? (first.displayableUntil ? first.lastVisibleStatus || 'TRIGGERED' : first.status) : first.status;
  return pillColour(first.type, shown) ?? pillColour(first.type, 'WATCHING');
}
