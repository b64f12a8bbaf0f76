import type { Resources } from '../types';

const network: Resources = {
  feedDown: 'Feed dei prezzi non attivo',
  feedDownTooltip: 'Lo stream dei prezzi live non è connesso. Kelvarin si sta riconnettendo; i prezzi mostrati potrebbero non essere aggiornati.',
  blockedTitle: 'Troppe connessioni',
  blockedMessage:
    'Betfair ha bloccato lo stream dei dati per troppe connessioni. Si riconnetterà automaticamente tra circa 1 minuto — la sessione e le finestre aperte restano.',
  sessionExpired: 'La tua sessione Betfair è scaduta. Accedi di nuovo.',
  sessionUnverified: 'Impossibile confermare la tua sessione Betfair. Kelvarin continuerà a provare.',
  sessionOffline: 'Sei offline, quindi non è stato possibile verificare la tua sessione Betfair.',
  clockBehind:
    'L’orologio del computer è indietro di circa {{amount}} rispetto a quello di Betfair. Gli orari mostrati qui (età degli ordini, candele dei grafici) saranno sfasati di altrettanto. Apri le impostazioni Data e ora del sistema e attiva data e ora automatiche (ora di rete, NTP), oppure esegui timedatectl set-ntp true in un terminale.',
  clockAhead:
    'L’orologio del computer è avanti di circa {{amount}} rispetto a quello di Betfair. Gli orari mostrati qui (età degli ordini, candele dei grafici) saranno sfasati di altrettanto. Apri le impostazioni Data e ora del sistema e attiva data e ora automatiche (ora di rete, NTP), oppure esegui timedatectl set-ntp true in un terminale.',
  sessionExpiredTitle: 'Sessione scaduta',
  sessionExpiredBody:
    'Betfair ha chiuso questa sessione. Accedi di nuovo per riprendere esattamente da dove eri — tutte le finestre restano aperte.',
  sessionExpiredCancel: 'Annulla',
  sessionExpiredOrPassword: 'oppure usa la password',
  sessionExpiredLogout: 'Esci',
  sessionExpiredWrongPassword: 'Password errata — riprova.',
  sessionExpiredNeedUsername: 'Inserisci il tuo nome utente Betfair.',
  sessionDeadWindowBanner: 'Sessione Betfair terminata — questi prezzi non sono live. Accedi di nuovo nella finestra principale.',
  eventsLoadFailed: 'Impossibile caricare gli eventi.',
  eventsLoadFailedSession: 'La tua sessione Betfair è scaduta — accedi di nuovo per vedere gli eventi.',
  eventsRetry: 'Riprova',
  pingTooltip:
    'Ping — andata e ritorno verso Betfair tramite lo stream dei prezzi: più o meno il tempo tra piazzare una scommessa e vederla nel mercato. Grigio = ok, giallo = lento, rosso = molto lento o connessione persa.',
  marketsCappedTitle: 'Troppi mercati aperti',
  marketsCappedMessage:
    'Hai più di 50 mercati aperti. {{count}} mercato/i non riceveranno dati live finché non chiudi qualche finestra.',
};

export default network;
