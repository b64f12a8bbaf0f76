import type { Resources } from '../types';

const loadingMessages: Resources = {
  loadingMessages: [
    'Riscaldiamo le ladder...',
    'Contiamo i tick...',
    'Lucidiamo le quote...',
    'Diamo da mangiare al worker del mercato...',
    'Chiediamo gentilmente all’exchange...',
    'Allineiamo i partecipanti...',
    'Controlliamo il terreno...',
    'Temperiamo le matite...',
    'Facciamo stretching...',
    'Prepariamo una caffettiera di prezzi freschi...',
    'Sintonizziamo lo stream...',
    'Spolveriamo il libro delle forme...',
    'Carichiamo le gabbie di partenza...',
    'Facciamo quadrare i conti...',
    'Pesiamo il denaro...',
    'Svegliamo il bookmaker...',
    'Calibriamo il cronometro...',
    'Raduniamo i favoriti...',
    'Diamo un’occhiata al paddock...',
    'Contiamo gli spiccioli due volte...',
    'Oliamo la leva del cash-out...',
    'Mescoliamo il libro degli ordini...',
    'In coda, educatamente, per un prezzo...',
    'Controlliamo il fotofinish...',
    'Quasi fatto, sangue freddo...',
    'Un ultimo giro di pista...',
  ],
};

export default loadingMessages;
