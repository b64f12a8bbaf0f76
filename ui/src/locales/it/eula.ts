import type { Resources } from '../types';

const eula: Resources = {
  title: 'Condizioni d’uso di Kelvarin',
  whyFirstRun: 'Leggi l’accordo qui sotto e accettalo per iniziare a usare Kelvarin.',
  whyUpdated: 'Abbiamo aggiornato i nostri termini. Leggili e accettali per continuare.',
  scrollHint: 'Scorri fino in fondo per accettare',
  readHint: 'Grazie per la lettura. Ora puoi accettare.',
  decline: 'Rifiuta ed esci',
  accept: 'Accetto',
};

export default eula;
