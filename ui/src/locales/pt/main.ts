import type { Resources } from '../types';

const main: Resources = {
  nextEvents: 'Próximos eventos',
  liveEvents: 'Eventos ao vivo',
  favouriteMarkets: 'Mercados favoritos',
  runningBets: 'Apostas em curso',
  noEvents: 'Sem eventos',
  noActiveBets: 'Não há apostas ativas...',
  currentActiveBets: 'Apostas ativas',
  noMatchingEvents: 'Nenhum evento corresponde à pesquisa',
};

export default main;
