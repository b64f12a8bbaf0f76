import type { Resources } from '../types';

const onboarding: Resources = {
  setup: {
    kicker: 'Configura Kelvarin',
    stepOf: 'Passo {{current}} di {{total}}',
    seconds: 'Circa un minuto',
    preparing: 'Preparazione della configurazione…',
    ready: 'Pronto',
    back: 'Indietro',
    skip: 'Salta',
    skipSetup: 'Salta la configurazione',
    continue: 'Continua',
    footnote: 'Ogni scelta viene salvata subito. Dopo, l’aspetto della ladder si trova nel Ladder Builder e il resto nelle Impostazioni.',
    preview: 'La tua ladder',
    previewHint: 'Si aggiorna mentre scegli',
  },
  theme: {
    eyebrow: 'Tema',
    title: 'Scegli il tuo stile',
    subtitle: 'Un tema colora la ladder e l’app intorno. Si applica subito, quindi provane qualcuno.',
  },
  trading: {
    eyebrow: 'Stile di trading',
    title: 'Come fai trading?',
    subtitle: 'Due scuole di ladder. Questa decide cosa succede cliccando un prezzo, quindi è la scelta che muove denaro.',
    defaultBadge: 'Predefinito',
    advancedBadge: 'Avanzato',
    joinTitle: 'Mettiti in coda',
    joinBody:
      'Cliccando il volume a un prezzo il tuo ordine entra in coda accanto a esso e attende l’abbinamento. LAY sta a sinistra del prezzo, BACK a destra.',
    takeTitle: 'Prendi il prezzo',
    takeBody:
      'Cliccando lo stesso volume lo prendi — abbinato subito, al prezzo mostrato. BACK passa a sinistra del prezzo e i due colori si scambiano.',
    note: 'Il Ladder Builder ha lo stesso interruttore, in Aspetto, come “Back rosso, Lay blu”. Cambialo tra un trade e l’altro, mai durante.',
  },
  columns: {
    eyebrow: 'Colonne',
    title: 'Ordine delle colonne',
    subtitle: 'Trascina una colonna per spostarla, oppure usa le frecce. Vale per ogni ladder che apri.',
    historyHint: 'La cronologia è il nastro degli scambi — un segno per ogni movimento di prezzo. Nascondila se preferisci avere più spazio.',
  },
  colours: {
    eyebrow: 'Colori',
    title: 'Colori Back e Lay',
    subtitle:
      'Tieni i colori del tuo stile o scegli i tuoi. Le celle tenui senza volume derivano da ciò che scegli.',
    presetTitle: 'Colori del tema',
    presetBody: 'Usa i colori back e lay dello stile scelto.',
    customTitle: 'I miei colori',
    customBody: 'Scegli esattamente i colori back e lay.',
  },
  stakes: {
    eyebrow: 'Valori predefiniti',
    title: 'I tuoi pulsanti di puntata',
    subtitle:
      'Le puntate a un clic su ogni ladder. Modifica un valore con la matita, rimuovilo con la croce, aggiungine uno con il più.',
    firstIsDefault: 'Il primo pulsante è la puntata con cui si apre un mercato.',
    limit: 'Fino a {{max}} pulsanti.',
  },
  done: {
    body: 'Puoi cambiare queste scelte in qualsiasi momento nelle Impostazioni o nel Ladder Builder.',
    recap: 'Le tue scelte',
    change: 'Cambia',
    readyTitle: 'Tutto pronto',
    readyBody: 'Kelvarin è configurato come piace a te. Apri un mercato per vedere la tua ladder.',
    start: 'Inizia il trading',
  },
  tour: {
    stepOf: 'Tour {{current}} di {{total}}',
    skip: 'Salta',
    next: 'Avanti',
    done: 'Fine',
    settings: {
      eyebrow: 'Impostazioni',
      title: 'Personalizzalo',
      body: 'Puntate, formato delle quote, comportamento della ladder, suoni e scorciatoie sono tutti dietro questo pulsante.',
    },
    account: {
      eyebrow: 'Il tuo conto',
      title: 'Saldo ed esposizione',
      body: 'Il tuo saldo Betfair e l’esposizione aperta sono qui. L’occhio li nasconde quando qualcuno guarda il tuo schermo.',
    },
    ladder: {
      eyebrow: 'Le ladder',
      title: 'Fai trading sulla ladder',
      body: 'Scegli uno sport, poi apri un mercato per vederne la ladder. Clicca un prezzo per piazzarci un ordine.',
    },
  },
};

export default onboarding;
