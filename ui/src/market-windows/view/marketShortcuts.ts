export const SHORTCUT_ORDER = [
  'centerAllLadders', 'cancelBackUnmatchedBets', 'cancelLayUnmatchedBets', 'cancelAllPendingBets', 'callTrade',
  'changeToStake', 'changeToProfit', 'changeToLiability', 'changeToExposure', 'orderMarketByFavourite', 'orderMarketByNumber',
] as const;

export type ShortcutName = (typeof SHORTCUT_ORDER)[number];

interface Shortcut {
  readonly key?: unknown;
  readonly on?: unknown;
}

export interface ShortcutSettings {
  readonly active?: unknown;
  readonly stakeHotkeys?: { readonly on?: unknown; readonly selectDynamicStakeKey?: unknown; readonly keys?: unknown };
  readonly [name: string]: unknown;
}

export type ShortcutMatch =
  | { readonly kind: 'none' }
  | { readonly kind: 'dynamicStake' }
  | { readonly kind: 'stakePreset'; readonly index: number }
  | { readonly kind: 'shortcuts'; readonly run: readonly ShortcutName[]; readonly stopped: boolean };

/**
 * What a key press does. The market view runs the first matching shortcut; the market page goes on
 * comparing after one that ran, and stops at a matching one that is off.
 */
export function matchShortcut(key: string, settings: ShortcutSettings | undefined, keepComparing: boolean, allowed?: ReadonlySet<ShortcutName>): ShortcutMatch {
  if (!settings || settings.active === false) return { kind: 'none' };
  const pressed = key.toLowerCase();
  const hotkeys = settings.stakeHotkeys;
  if (hotkeys?.on === true) {
    if (pressed === String(hotkeys.selectDynamicStakeKey ?? '0').toLowerCase()) return { kind: 'dynamicStake' };
    const keys = Array.isArray(hotkeys.keys) ? hotkeys.keys.map((k) => String(k).toLowerCase()) : [];
    const index = keys.indexOf(pressed);
    return index >= 0 ? { kind: 'stakePreset', index } : { kind: 'none' };
  }
  const run: ShortcutName[] = [];
  let stopped = false;
  for (const name of SHORTCUT_ORDER) {
    if (allowed && !allowed.has(name)) continue;
    const shortcut = settings[name] as Shortcut | undefined;
    if (!shortcut || String(shortcut.key ?? '').toLowerCase() !== pressed) continue;
    // A green-up key that is off stays the key it is.
    if (name === 'callTrade' && shortcut.on !== true && run.length === 0) return { kind: 'none' };
    stopped = true;
    if (shortcut.on !== true) break;
    run.push(name);
    if (!keepComparing) break;
  }
  return stopped ? { kind: 'shortcuts', run, stopped } : { kind: 'none' };
}
