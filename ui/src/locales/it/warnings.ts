import type { Resources } from '../types';

const warnings: Resources = {
  closeMarketTitle: 'Chiudere questo mercato?',
  closeMarketText: 'Questo mercato ha finestre aperte o scommesse in sospeso. Chiudendolo si chiudono le sue finestre e si annullano le scommesse in sospeso.',
  closeMarketConfirm: 'Chiudi mercato',
  replaceMarketTitle: 'Vuoi davvero sostituire questo mercato?',
  replaceMarketText: 'Chiudendo questo mercato verranno annullate tutte le scommesse in sospeso su di esso.',
  replaceMarketConfirm: 'Sostituisci mercati',
  youAreOffline: 'Sei offline. Prezzi e scommesse si aggiorneranno al ritorno della connessione.',
  logoutTitle: 'Vuoi davvero uscire?',
  logoutDescription: 'Le finestre aperte verranno chiuse. Le scommesse non abbinate restano su Betfair.',
  logoutConfirm: 'Esci',
  closeWithPositionTitle: 'Hai ancora una posizione su questo mercato',
  closeWithBetsTitle: 'Hai ancora scommesse non abbinate',
  closeWithTriggersTitle: 'Hai ancora trigger attivi',
  closeWithTriggersText_one: 'C’è {{count}} trigger attivo su questo mercato. Chiudendo la finestra si fermerà.',
  closeWithTriggersText_other: 'Ci sono {{count}} trigger attivi su questo mercato. Chiudendo la finestra si fermeranno.',
  closeWithPositionText: 'La tua esposizione su questo mercato è {{exposure}}. Chiudere la finestra non chiude la tua posizione.',
  closeWithBetsText_one: 'Hai {{count}} scommessa non abbinata su questo mercato. Resterà su Betfair dopo la chiusura della finestra.',
  closeWithBetsText_other: 'Hai {{count}} scommesse non abbinate su questo mercato. Resteranno su Betfair dopo la chiusura della finestra.',
  closeWithBothText_one:
    'La tua esposizione su questo mercato è {{exposure}} e hai {{count}} scommessa non abbinata. Chiudere la finestra non chiude la tua posizione.',
  closeWithBothText_other:
    'La tua esposizione su questo mercato è {{exposure}} e hai {{count}} scommesse non abbinate. Chiudere la finestra non chiude la tua posizione.',
  closeWithPositionCancel: 'Lascia aperta',
  closeWithPositionConfirm: 'Chiudi comunque',
  closeWithPositionDontShowAgain: 'Non mostrare più',
};

export default warnings;
