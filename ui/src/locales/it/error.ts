import type { Resources } from '../types';

const error: Resources = {
  networkError: 'Errore di rete — controlla la connessione.',
  loginConnection: 'Impossibile raggiungere Betfair per accedere. Controlla la connessione.',
};

export default error;
