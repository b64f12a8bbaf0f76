import type { Resources } from '../types';

const matrix: Resources = {
  conf: {
    tight: 'Spread di mercato stretto — la matrice è ben ancorata al prezzo live',
    wide: 'Spread di mercato ampio (mercato poco liquido) — usa la matrice con cautela',
    offModel: 'Il prezzo è troppo estremo perché il modello lo riproduca — matrice inaffidabile',
    none: 'Ancora nessuna lettura dello spread',
  },
  flipServe: 'Inverti chi è al servizio (se Betfair lo ha invertito)',
  preLive: 'Ultimo prezzo scambiato prima che la partita andasse in-play',
  showBoth: 'Mostra entrambi i giocatori',
  showOnly: 'Mostra solo questo giocatore',
  centreLadder: 'Centra la ladder su questa quota',
  gridToggle: 'Cambia il giocatore di cui la griglia mostra i prezzi',
  cellTiebreak: 'tie-break',
  cellSetDecided: 'set deciso qui',
  cellImpossible: 'impossibile',
  helpLabel: 'Cosa significano?',
  notReady: {
    score: 'In attesa del punteggio live…',
    prices: 'In attesa dei prezzi di mercato…',
    pricesHint: 'Il mercato è in-play ma al momento non ha prezzi.',
    notStarted: 'La partita non è ancora iniziata',
    notStartedHint: 'La griglia si accende appena la partita va in-play.',
    finished: 'Questa partita è terminata',
    finishedHint: 'Non c’è griglia live dopo la chiusura del mercato.',
  },
  formatHelp:
    'Ogni cella è il prezzo a cui si scambierebbe il Match Odds se il set arrivasse a quel punteggio di game. Verde significa che il giocatore prezzato vince quel game o set, rosso che lo perde. La riga sotto mostra la variazione dal prezzo attuale in tick e in percentuale. Il badge indica quanto il modello si adatta allo spread live.',
};

export default matrix;
