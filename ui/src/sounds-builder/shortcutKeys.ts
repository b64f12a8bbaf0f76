// Keys of the keyboard shortcuts: which a capture takes, how they show, and keeping them unique.

/** The shortcuts of the hot-keys tab, by section, with the key and switch they ship with. */
export const SHORTCUT_SECTIONS: readonly { readonly title: string; readonly entries: readonly string[] }[] = Object.freeze([
  { title: 'settings.cancelOrdersSection', entries: ['cancelBackUnmatchedBets', 'cancelLayUnmatchedBets', 'cancelAllPendingBets'] },
  { title: 'settings.ladderControlsSection', entries: ['centerAllLadders'] },
  { title: 'settings.stakeTypeSection', entries: ['changeToStake', 'changeToProfit', 'changeToLiability', 'changeToExposure'] },
  { title: 'settings.marketOrderingSection', entries: ['orderMarketByFavourite', 'orderMarketByNumber'] },
  { title: 'settings.tradingSection', entries: ['callTrade'] },
]);

export const SHORTCUT_KEY_RULE =
  'Please only use letters (A-Z), numbers, Enter, or function keys (F1-F12) for shortcut keys';

/** The stored form of a pressed key (" ", "enter", "f5", a lower-case letter or digit), or null when shortcuts may not use it. */
export function acceptShortcutKey(key: string): string | null {
  const lower = key.toLowerCase();
  if (lower.length === 1 && /^[a-z0-9 ]$/.test(lower)) return lower;
  if (lower === 'enter') return 'enter';
  if (/^f([1-9]|1[0-2])$/.test(lower)) return lower;
  return null;
}

/** How a stored key shows on its button. */
export function shortcutKeyLabel(key: unknown): string {
  if (typeof key !== 'string' || key === '') return '—';
  if (key === ' ') return 'Space';
  if (key === 'enter') return 'Enter';
  return key.toUpperCase();
}

type UpdateSettings = (path: string, value?: unknown) => void;

/** Clears `key` from every shortcut, every stake hot-key and the custom-stake key, so it is bound once. */
export function clearDuplicateShortcutKey(settings: unknown, updateSettings: UpdateSettings, key: string | null | undefined): void {
  if (!key) return;
  const shortcuts = (settings as { shortcuts?: Record<string, unknown> } | null)?.shortcuts;
  if (!shortcuts || typeof shortcuts !== 'object') return;
  for (const [name, entry] of Object.entries(shortcuts)) {
    if (entry && typeof entry === 'object' && (entry as { key?: unknown }).key === key) {
      updateSettings(`shortcuts.${name}.key`, null);
    }
  }
  const stake = shortcuts.stakeHotkeys as { keys?: unknown; selectDynamicStakeKey?: unknown } | undefined;
  if (Array.isArray(stake?.keys)) {
    stake.keys.forEach((stakeKey, index) => {
      if (stakeKey === key) updateSettings(`shortcuts.stakeHotkeys.keys[${index}]`, null);
    });
  }
  if (stake?.selectDynamicStakeKey === key) updateSettings('shortcuts.stakeHotkeys.selectDynamicStakeKey', null);
}
