declare global {
  interface Window {
    /** Set by a test harness that counts renders. */
    __QX_RENDER_HARNESS__?: boolean;
    __QX_RENDER_COUNTS__?: Record<string, number>;
    __QX_RESET_RENDER_COUNTS__?: () => void;
  }
}

function resetRenderCounts(): void {
  window.__QX_RENDER_COUNTS__ = {};
}

/** Counts the renders of a component by name while a harness asks for it; otherwise nothing. */
export function useRenderCount(name: string): void {
  if (window.__QX_RENDER_HARNESS__ !== true) return;
  const held = window.__QX_RENDER_COUNTS__;
  const counts = held !== null && typeof held === 'object' ? held : (window.__QX_RENDER_COUNTS__ = {});
  counts[name] = (counts[name] ?? 0) + 1;
  window.__QX_RESET_RENDER_COUNTS__ = resetRenderCounts;
}
