import { idText, type NavigationEvent, type NavigationNode } from './navigationNode';

/** What a window hands the navigation worker. */
export interface NavigationMessage {
  readonly fetchedGlobalHomeNavigation?: readonly NavigationNode[];
  readonly currentInLiveEvents?: readonly NavigationEvent[];
  readonly currentInPlayEnabledEvents?: readonly NavigationEvent[];
}

type Flag = 'inPlay' | 'inPlayEnabled';

// Each listed event's flag by its id as text; a later listing of the same id wins.
function flagsById(events: readonly NavigationEvent[], flag: Flag): Map<string, unknown> {
  const flags = new Map<string, unknown>();
  for (const event of events) flags.set(idText(event.id), event[flag]);
  return flags;
}

/**
 * The tree with each listed event's `inPlay` and `inPlayEnabled` copied onto every node of its
 * id. The tree is the message's own copy and is flagged in place.
 */
export function markInPlayEvents(message: NavigationMessage): NavigationNode[] {
  const tree = (message.fetchedGlobalHomeNavigation ?? []) as NavigationNode[];
  const live = message.currentInLiveEvents ?? [];
  const enabled = message.currentInPlayEnabledEvents ?? [];
  if (live.length === 0 && enabled.length === 0) return tree;
  const liveFlags = flagsById(live, 'inPlay');
  const enabledFlags = flagsById(enabled, 'inPlayEnabled');
  // One walk; an event listed under two groups is met, and flagged, twice.
  const stack: unknown[] = [...tree];
  while (stack.length > 0) {
    const node = stack.pop() as Record<string, unknown> & { id?: unknown; children?: unknown };
    if (node.id !== undefined && node.id !== null) {
      const id = typeof node.id === 'string' ? node.id : String(node.id);
      if (liveFlags.has(id)) node.inPlay = liveFlags.get(id);
      if (enabledFlags.has(id)) node.inPlayEnabled = enabledFlags.get(id);
    }
    const { children } = node;
    if (Array.isArray(children)) for (const child of children) stack.push(child);
  }
  return tree;
}
