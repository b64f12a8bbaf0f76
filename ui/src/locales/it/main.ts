import type { Resources } from '../types';

const main: Resources = {
  nextEvents: 'Prossimi eventi',
  liveEvents: 'Eventi live',
  favouriteMarkets: 'Mercati preferiti',
  runningBets: 'Scommesse in corso',
  noEvents: 'Nessun evento',
  noActiveBets: 'Non ci sono scommesse attive...',
  currentActiveBets: 'Scommesse attive',
  noMatchingEvents: 'Nessun evento corrisponde alla ricerca',
};

export default main;
