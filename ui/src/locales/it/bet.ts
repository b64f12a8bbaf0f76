import type { Resources } from '../types';

const bet: Resources = {
  persistenceTypes: {
    lapse: 'Annulla',
    lapseExplanation: 'Annulla la parte non abbinata della scommessa quando il mercato va in-play.',
    persist: 'Mantieni',
    persistExplanation: 'Mantiene nel mercato la parte non abbinata della scommessa quando va in-play.',
    marketOnClose: 'Alla chiusura del mercato',
    marketOnCloseExplanation: 'Trasforma la parte non abbinata in una scommessa a Starting Price quando il mercato va in-play.',
  },
};

export default bet;
