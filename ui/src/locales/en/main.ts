import type { Resources } from '../types';

const main: Resources = {
  nextEvents: 'Next events',
  liveEvents: 'Live events',
  favouriteMarkets: 'Favourite markets',
  runningBets: 'Running Bets',
  noEvents: 'No events',
  noActiveBets: 'There are no active bets...',
  currentActiveBets: 'Current active bets',
  noMatchingEvents: 'No events match your search',
};

export default main;
