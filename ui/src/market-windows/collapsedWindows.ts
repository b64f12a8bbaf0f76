type Listener = (collapsed: boolean) => void;

let collapsed = false;
const listeners = new Set<Listener>();

export const getCollapsedWindows = () => collapsed;

export function subscribeCollapsedWindows(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function setCollapsedWindows(next: boolean): void {
  if (next === collapsed) return;
  collapsed = next;
  for (const listener of listeners) {
    try {
      listener(next);
    } catch (error) {
      console.error('window collapse listener failed', error);
    }
  }
}
