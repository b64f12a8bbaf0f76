import type { Resources } from '../types';

const network: Resources = {
  feedDown: 'Price feed down',
  feedDownTooltip: 'The live price stream is not connected. Kelvarin is reconnecting; prices shown may be out of date.',
  blockedTitle: 'Too many connections',
  blockedMessage:
    'Betfair blocked the data stream for having too many connections. It will reconnect automatically in about 1 minute — your session and open windows are kept.',
  sessionExpired: 'Your Betfair session has expired. Please log in again.',
  sessionUnverified: 'Could not confirm your Betfair session. Kelvarin will keep trying.',
  sessionOffline: 'You are offline, so your Betfair session could not be checked.',
  clockBehind:
    'Your computer clock is about {{amount}} behind Betfair’s. Times shown here (order age, chart candles) will be off by that much. Open your system’s Date & Time settings and turn on automatic date and time (network time, NTP), or run timedatectl set-ntp true in a terminal.',
  clockAhead:
    'Your computer clock is about {{amount}} ahead of Betfair’s. Times shown here (order age, chart candles) will be off by that much. Open your system’s Date & Time settings and turn on automatic date and time (network time, NTP), or run timedatectl set-ntp true in a terminal.',
  sessionExpiredTitle: 'Session expired',
  sessionExpiredBody:
    'Betfair ended this session. Sign in again to continue exactly where you were — all your windows stay open.',
  sessionExpiredCancel: 'Cancel',
  sessionExpiredOrPassword: 'or use your password',
  sessionExpiredLogout: 'Log out',
  sessionExpiredWrongPassword: 'Wrong password — try again.',
  sessionExpiredNeedUsername: 'Enter your Betfair username.',
  sessionDeadWindowBanner: 'Betfair session ended — these prices are not live. Sign in again in the main window.',
  eventsLoadFailed: 'Could not load the events.',
  eventsLoadFailedSession: 'Your Betfair session expired — log in again to see the events.',
  eventsRetry: 'Try again',
  pingTooltip:
    'Ping — round trip to Betfair over the price stream: roughly the time between placing a bet and seeing it in the market. Gray = ok, yellow = slow, red = very slow or connection lost.',
  marketsCappedTitle: 'Too many markets open',
  marketsCappedMessage:
    'You have more than 50 markets open. {{count}} market(s) will not receive live data until you close some windows.',
};

export default network;
