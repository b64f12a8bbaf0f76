export const chunkError = { body: 'This panel could not load.', retry: 'Retry' };

export const errorScreen = {
  title: 'Something went wrong',
  subtitle: 'Kelvarin hit an unexpected error. Your bets and settings are safe. Send it to us so we can fix it fast, or reload to get back to trading.',
  noteLabel: 'What were you doing when it broke? (optional, helps us a lot)',
  notePlaceholder: 'e.g. I clicked “Open market” on a horse race and the app froze…',
  showDetails: 'Show technical details',
  hideDetails: 'Hide technical details',
  reportOnDiscord: 'Report on Discord',
  reportHelp: 'Copies a full report and opens Discord — just paste it in any channel.',
  reportedHint: 'Report copied. Paste it in Discord and we will take it from there.',
  copyReport: 'Copy report',
  copied: 'Copied',
  reload: 'Reload Kelvarin',
  tryAgain: 'Try again without reloading',
};

export const titleBar = {
  minimize: 'Minimize',
  maximize: 'Maximize',
  restore: 'Restore',
  collapseHeight: 'Collapse height',
  restoreHeight: 'Restore height',
  infoBar: 'Info bar',
  triggersBar: 'Triggers bar',
};

export const error = {
  networkError: 'Network error. Please check your connection and try again.',
  loginConnection: 'Could not reach the exchange to log in. Please check your connection.',
};

export const metrics = { hours: 'h', seconds: 's' };

export const speed = {
  superFast: '~7 updates/sec',
  veryFast: 'Instant (5 updates/sec)',
  fast: 'Fast (4 updates/sec)',
  safe: '3 updates/sec',
  medium: '2.5 updates/sec (medium)',
  mediumSlow: 'Medium (2 updates/sec)',
  slow: '1.5 updates/sec',
  verySlow: "Betfair's speed (1 update/sec)",
  slothSlow: '1 update/2 sec (sloth slow)',
};

export const entry = {
  bettorInfo: 'Bet responsibly. Only stake what you can afford to lose.',
  tic: 'Terms and conditions',
  privacy: 'Privacy policy',
  version: 'Version',
};

export const main = {
  nextEvents: 'Next events',
  liveEvents: 'Live events',
  favouriteMarkets: 'Favourite markets',
  runningBets: 'Running bets',
  noEvents: 'No events',
  noActiveBets: 'No active bets',
  currentActiveBets: 'Current active bets',
  noMatchingEvents: 'No events match your search',
};

export const loadingMessages = [
  'Warming up the ladders...',
  'Counting the ticks...',
  'Polishing the odds...',
  'Feeding the market worker...',
  'Asking the exchange nicely...',
  'Lining up the runners...',
  'Checking the going...',
  'Sharpening the pencils...',
  'Stretching the hamstrings...',
  'Brewing a fresh pot of prices...',
  'Tuning the stream...',
  'Dusting off the form book...',
  'Loading the starting gates...',
  'Squaring the books...',
  'Measuring the weight of money...',
  'Waking up the bookmaker...',
  'Calibrating the stopwatch...',
  'Rounding up the favourites...',
  'Taking a peek at the paddock...',
  'Counting the pennies twice...',
  'Oiling the cash-out lever...',
  'Shuffling the order book...',
  'Queueing politely for a price...',
  'Checking the photo finish...',
  'Almost there, hold your nerve...',
];
