/** The login state and the remembered user: only trusted windows receive them, and "main" owns them. */
export const GUARDED_MIRROR_KEYS: ReadonlySet<string> = new Set(['core', 'rememberUser']);

/** Terms acceptance lives only in its hook; the shared functions and the generic mirror leave it alone. */
export const HOOK_OWNED_KEYS: ReadonlySet<string> = new Set(['acceptedEulaVersion', 'acceptedTiC']);

export const PER_MARKET_CAP = 1000;

export const STORAGE_UPDATE_EVENT = 'local-storage-update';
export const STORAGE_REQUEST_EVENT = 'local-storage-request';

export const LOGOS_CACHE_KEY = 'kelvarin:logos-cache:v1';
export const MARKET_DEFINITIONS_KEY = 'marketDefinitionsByMarket';
export const SELECTED_STAKE_KEY = 'marketSelectedBetStakeByMarket';
export const RUNNER_OVERRIDES_KEY = 'runnerControlOverridesByMarket';
export const LAST_USED_RUNNER_CONTROLS_KEY = 'lastUsedRunnerControls';
export const LEGACY_PER_MARKET_KEYS = ['marketDefinitions', 'runnerSelectedBetStakeByMarket'] as const;
export const COMPACTED_FOR_KEY = 'perMarketStorageCompactedFor';

export const LADDER_ORDER_PREFIX = 'ladder-order-';
export const WINDOW_COLLAPSE_PREFIX = 'windowCollapse:';

export const perMarketKey = (marketId: string): string => `${LADDER_ORDER_PREFIX}${marketId}`;
export const windowCollapseKey = (label: string): string => `${WINDOW_COLLAPSE_PREFIX}${label}`;

const MARKET_ID = /^[0-9_.]+$/;
const SELECTION_ID = /^[0-9]+$/;
const MARKET_WINDOW_VIEWS = new Set(['marketView', 'marketCharts', 'matrix']);

function splitInTwo(label: string, separator: string): [string, string] | null {
  const [first, second, ...rest] = label.split(separator);
  return first !== undefined && second !== undefined && rest.length === 0 ? [first, second] : null;
}

/** The labels of the program's own trusted windows; "radar-" and the sign-on window fail. */
export function isWindowLabel(label: unknown): label is string {
  if (typeof label !== 'string') return false;
  if (label === 'main') return true;
  const ladder = splitInTwo(label, '::::');
  if (ladder) return MARKET_ID.test(ladder[0]) && SELECTION_ID.test(ladder[1]);
  const view = splitInTwo(label, ':::');
  return view !== null && MARKET_ID.test(view[0]) && MARKET_WINDOW_VIEWS.has(view[1]);
}
