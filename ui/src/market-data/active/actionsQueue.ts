import type { EngineAction } from '../engine/types';

export const MAX_ACTIONS = 1000;

/** The queue with a list appended, the newest 1000 kept. */
export function appendActions(queue: readonly EngineAction[], added: readonly EngineAction[]): readonly EngineAction[] {
  if (added.length === 0) return queue;
  const next = [...queue, ...added];
  if (next.length <= MAX_ACTIONS) return next;
  console.warn('[Actions] Safety limit reached, trimming actions array from', next.length, 'to 1000');
  return next.slice(next.length - MAX_ACTIONS);
}
