// Icons of the navigation: sports, navigation groups and market types.

export interface NavIcon {
  readonly src: string | null;
  readonly emoji: string | null;
  readonly name?: string;
}

const sport = (emoji: string | null, name: string): NavIcon => Object.freeze({ src: null, emoji, name });

const EVENT_TYPE: Readonly<Record<string, NavIcon>> = Object.freeze({
  1: sport('⚽', 'soccer'),
  2: sport('🎾', 'tennis'),
  3: sport('⛳', 'golf'),
  4: sport('🏏', 'cricket'),
  5: sport('🏉', 'rugbyUnion'),
  6: sport('🥊', 'boxing'),
  7: sport('🏇', 'horseRacing'),
  8: sport('🏎️', 'motorSport'),
  9: sport('⚽', 'specialBets'),
  1477: sport('🏉', 'rugbyLeague'),
  4339: sport('🐕', 'greyhoundRacing'),
  6423: sport('🏈', 'americanFootball'),
  7511: sport('⚾', 'baseball'),
  7522: sport('🏀', 'basketball'),
  7524: sport('🏒', 'iceHockey'),
  26420387: sport('🥋', 'mixedMartialArts'),
  27350698: sport('🎾', 'tenniw'),
  1564529: sport('⚽', 'soccer'),
  2378961: sport('🗳️', 'politics'),
  27454571: sport('🎮', 'esports'),
});

const MARKET_EMOJI: Readonly<Record<string, string>> = Object.freeze({
  MATCH_ODDS: '🔥', MONEY_LINE: '🔥', CORRECT_SCORE: '🎯', ALT_TOTAL_GOALS: '🪤', WIN: '🏆', WINNER: '🏆',
  OUTRIGHT_WINNER: '🏆', GROUP_WINNER: '🏆', SERIES_WINNER: '🏆', SET_WINNER: '🏅', MAP_WINNER: '🥇', SPECIAL: '🎁',
  PENALTY_TAKEN: '🥅',
});

// Navigation groups (nationalities and confederations) get their flags once their ids are known here.
const GROUP: Readonly<Record<string, NavIcon>> = Object.freeze({});

/** The icon of a navigation node: a sport by id, a group by id or a market by type. */
export function getNavIcon({ type, id, marketType }: { type?: string; id?: string | number; marketType?: string }): NavIcon {
  if (type === 'EVENT_TYPE') return EVENT_TYPE[String(id)] ?? { src: null, emoji: '📅' };
  if (type === 'GROUP') return GROUP[String(id)] ?? { src: null, emoji: '' };
  if (type === 'MARKET') return { src: null, emoji: MARKET_EMOJI[String(marketType)] ?? '' };
  return { src: null, emoji: '' };
}
