// Keys whose webview defaults (print, find next, save, open, view source, reload) never apply.
const BLOCKED_WITH_CTRL = new Set(['p', 'g', 's', 'o', 'u', 'r']);
// With Shift or Alt as well: developer tools and the console.
const BLOCKED_WITH_CTRL_SHIFT_OR_ALT = new Set(['i', 'j', 'c', 'k']);

export type ShortcutVerdict = 'pass' | 'no-default' | 'block';

export function shortcutVerdict(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey'>): ShortcutVerdict {
  const key = event.key.toLowerCase();
  const ctrl = event.ctrlKey || event.metaKey;
  // The find bar stays shut, but the page may use these keys itself.
  if (key === 'f3' || (ctrl && (key === 'f' || key === 'k') && !event.shiftKey && !event.altKey)) return 'no-default';
  if (!ctrl) return 'pass';
  if (BLOCKED_WITH_CTRL.has(key)) return 'block';
  if (BLOCKED_WITH_CTRL_SHIFT_OR_ALT.has(key) && (event.shiftKey || event.altKey)) return 'block';
  return 'pass';
}

let installed = false;

/** Keeps the webview's own shortcuts from firing; installed once per page. */
export function installShortcutGuard(target: Document = document): void {
  if (installed) return;
  installed = true;
  target.addEventListener(
    'keydown',
    (event) => {
      const verdict = shortcutVerdict(event);
      if (verdict === 'pass') return;
      event.preventDefault();
      if (verdict === 'block') event.stopPropagation();
    },
    true,
  );
}
