import type { Resources } from '../types';

const main: Resources = {
  nextEvents: 'Próximos eventos',
  liveEvents: 'Eventos en vivo',
  favouriteMarkets: 'Mercados favoritos',
  runningBets: 'Apuestas en curso',
  noEvents: 'Sin eventos',
  noActiveBets: 'No hay apuestas activas...',
  currentActiveBets: 'Apuestas activas',
  noMatchingEvents: 'Ningún evento coincide con la búsqueda',
};

export default main;
