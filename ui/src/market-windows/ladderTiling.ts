// Whether this page's ladders draw through the tiled viewport; fixed once when the page loads.
const OVERRIDE_KEY = 'ladder-tile';
const BOOTED_KEY = 'ladder-tile-booted';

interface TilingSettings {
  readonly marketGlobal?: { readonly ladderViewportTile?: unknown } | null;
}

const asFlag = (text: string | null | undefined): boolean | undefined =>
  text === '1' ? true : text === '0' ? false : undefined;

export const ladderTileSetting = (settings: TilingSettings | null | undefined): boolean => {
  const value = settings?.marketGlobal?.ladderViewportTile;
  return typeof value === 'boolean' ? value : true;
};

export interface TilingInputs {
  /** The local-storage override, "1" or "0". */
  readonly override: string | null;
  /** True on the page's first load in this browsing session. */
  readonly firstLoad: boolean;
  /** The `ladderTile` query parameter of the window's hash route. */
  readonly urlFlag: string | null;
  readonly storedSettings: TilingSettings | null;
}

export function resolveLadderTiling({ override, firstLoad, urlFlag, storedSettings }: TilingInputs): boolean {
  const overridden = asFlag(override);
  if (overridden !== undefined) return overridden;
  const fromUrl = asFlag(urlFlag);
  if (firstLoad && fromUrl !== undefined) return fromUrl;
  const stored = storedSettings?.marketGlobal?.ladderViewportTile;
  if (typeof stored === 'boolean') return stored;
  return fromUrl ?? true;
}

const hashQuery = (hash: string) => new URLSearchParams(hash.includes('?') ? hash.slice(hash.indexOf('?') + 1) : '');

function readStoredSettings(storage: Storage | null): TilingSettings | null {
  try {
    const text = storage?.getItem('settings');
    return text ? (JSON.parse(text) as TilingSettings) : null;
  } catch {
    return null;
  }
}

function markFirstLoad(): boolean {
  try {
    const first = window.sessionStorage.getItem(BOOTED_KEY) === null;
    window.sessionStorage.setItem(BOOTED_KEY, '1');
    return first;
  } catch {
    return true;
  }
}

function pageTiling(): boolean {
  if (typeof window === 'undefined') return true;
  let local: Storage | null = null;
  try {
    local = window.localStorage;
  } catch {
    local = null;
  }
  let override: string | null = null;
  try {
    override = local?.getItem(OVERRIDE_KEY) ?? null;
  } catch {
    override = null;
  }
  return resolveLadderTiling({
    override, firstLoad: markFirstLoad(), urlFlag: hashQuery(window.location.hash).get('ladderTile'),
    storedSettings: readStoredSettings(local),
  });
}

/** The page's ladder tiling flag. */
export const ladderTilingEnabled: boolean = pageTiling();
