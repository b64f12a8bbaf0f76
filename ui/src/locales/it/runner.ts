import type { Resources } from '../types';

const runner: Resources = {
  status: {
    HIDDEN: 'Nascosto',
    ACTIVE: 'Attivo',
    WINNER: 'Vincitore',
    LOSER: 'Perdente',
    PLACED: 'Piazzato',
    REMOVED: 'Ritirato',
  },
  alwaysOnTop: 'Sempre in primo piano',
  addRunner: 'Aggiungi partecipante',
  sortInWindow: 'Disponi nella finestra',
  toggleVerticalRunner: 'Alterna layout verticale',
  toggleChart: 'Mostra/nascondi grafico',
  toggleBetPanel: 'Mostra/nascondi pannello scommesse',
  dragToResizeBets: 'Trascina per ridimensionare il pannello scommesse',
  dragToResizeChart: 'Trascina per ridimensionare il grafico',
  undockRunner: 'Sgancia partecipante',
  removeRunner: 'Rimuovi partecipante',
};

export default runner;
