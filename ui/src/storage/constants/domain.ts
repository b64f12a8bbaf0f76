export const SIDE_BACK = 'back';
export const SIDE_LAY = 'lay';
export const SIDE_BACK_LOWER = 'back';
export const SIDE_LAY_LOWER = 'lay';

export const TRIGGER_TICK_OFFSET = 'tick_offset';
export const TRIGGER_STOP_LOSS = 'stop_loss';
export const TRIGGER_FILL_KILL = 'fill_kill';
export const TRIGGER_SUSPENDED = 'suspended';

export const MAX_OPEN_MARKETS = 10;
export const DEFAULT_COMMISSION = 0.05;
export const DEFAULT_CUSTOM_VALUE = 1;
export const BET_DELAY_MODELS = Object.freeze({ PASSIVE: 'PASSIVE', DYNAMIC: 'DYNAMIC' });
export const DEFAULT_MARKET_WINDOW_SIZE = Object.freeze({ width: 288, height: 800 });
export const MAX_DISPLAYED_RUNNERS = 21;
export const STAKE_TYPES = Object.freeze(['stake', 'profit', 'liability', 'exposure']);
export const RUNNER_ORDER_MODES = Object.freeze(['favourite', 'number']);
export const LARGE_AMOUNT_LIMIT = 100000;
export const MAX_STAKE_PRESETS = 15;
export const MAX_CHART_TIMEFRAMES = 10;
export const MINUTES_PER_DAY = 1440;
export const RACING_EVENT_TYPE_IDS = Object.freeze(['7', '4339']);
export const ACCOUNT_FUNDS_POLL_SECONDS = 20;
export const ACCOUNT_DETAILS_POLL_MINUTES = 5;
export const DEFAULT_KEEPALIVE_MINUTES = 5;
export const KEEPALIVE_JITTER = 0.4;
export const EVENT_NAME_MATCH_THRESHOLD = 0.6;
export const LIVE_SCORE_SPORT_IDS = Object.freeze([1, 2, 7]);
export const LINE_MARKET_TYPES = Object.freeze(['DOUBLE_CHANCE', 'ASIAN_HANDICAP', 'HANDICAP', 'TOTAL_POINTS_LINE', 'ALT_TOTAL_GOALS']);
export const GRID_VIEW_COUNT_DEFAULT = 2;
export const LIVE_SCORE_SCOPES = Object.freeze(['eventTime', 'eventResult', 'eventIncidents', 'eventStats', 'eventLineups']);
export const LIVE_SCORE_SOURCES = Object.freeze(['betfair', 'sofa']);
export const SORT_OPTIONS = Object.freeze(['eventTime', 'eventResult']);

export const defaultDataSources = Object.freeze({ shouldLiveScores: true, shouldStreamApi: true });

const scoreSource = () => Object.freeze({ betfair: Object.freeze({ active: true, scopes: Object.freeze(['eventTime', 'eventResult']), frequency: 60000 }) });
export const liveScoreSourcesBySport = Object.freeze({
  1: Object.freeze({ list: scoreSource() }),
  2: Object.freeze({ list: scoreSource(), single: scoreSource() }),
  7: Object.freeze({ single: scoreSource() }),
});

export const supportedLanguages = Object.freeze([
  { code: 'en', name: 'English', country: 'GB', flag: '\u{1F1EC}\u{1F1E7}' },
  { code: 'pt', name: 'Português', country: 'BR', flag: '\u{1F1E7}\u{1F1F7}' },
  { code: 'it', name: 'Italiano', country: 'IT', flag: '\u{1F1EE}\u{1F1F9}' },
  { code: 'es', name: 'Español', country: 'ES', flag: '\u{1F1EA}\u{1F1F8}' },
]);
