import { CORE_STORAGE_KEY, isLoggedIn, readCoreState } from '../../session';
import {
  COMPACTED_FOR_KEY, fromStoredText, LAST_USED_RUNNER_CONTROLS_KEY, MARKET_DEFINITIONS_KEY, RUNNER_OVERRIDES_KEY,
  SELECTED_STAKE_KEY, updatedAtKey,
} from '../../storage';

export type StorageInput = readonly [string, string | null];

/**
 * Read at every start and never shown by the signed-out entry page: the signed-in views' state
 * and the window's size. Most of it moves with every session; counted as inputs, it would hold
 * back the stand-in at the start after each.
 */
const NOT_SHOWN_AT_ENTRY: ReadonlySet<string> = new Set([
  'betStakes', 'chartTimeframes', 'favouriteCompetitions', 'favouriteMarketTypes', 'favouriteMatches', 'favouriteSports',
  'ladder-tile', 'mainWindowSize', 'marketDynamicLadderRunnerWidth', 'marketEventsFrom', 'marketEventsTo',
  'marketWindowWidth', COMPACTED_FOR_KEY, LAST_USED_RUNNER_CONTROLS_KEY, MARKET_DEFINITIONS_KEY, RUNNER_OVERRIDES_KEY,
  SELECTED_STAKE_KEY,
]);
// When each value was last written is the windows' bookkeeping, shown nowhere.
const UPDATED_AT_SUFFIX = updatedAtKey('');

// Of the login record, what the entry page shows: who is remembered, the exchange site, whether
// someone is signed in or a code is asked for; not the rates and account details it also keeps.
function loginFacts(text: string | null): string | null {
  if (text === null) return null;
  const core = readCoreState(fromStoredText(text));
  return JSON.stringify([core.loginUsername, core.exchange, core.need2FA, isLoggedIn(core)]);
}

/**
 * What the entry page's frame is drawn from, of the storage a start read: every key it read
 * counts unless it is known to be kept for something else, so a key read anew is an input.
 */
export function entryFrameInputs(reads: readonly StorageInput[], ownKey: string): StorageInput[] {
  return reads
    .filter(([key]) => key !== ownKey && !NOT_SHOWN_AT_ENTRY.has(key) && !key.endsWith(UPDATED_AT_SUFFIX))
    .map(([key, value]) => (key === CORE_STORAGE_KEY ? [key, loginFacts(value)] : [key, value]));
}
