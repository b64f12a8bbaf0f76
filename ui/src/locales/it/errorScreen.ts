import type { Resources } from '../types';

const errorScreen: Resources = {
  title: 'Qualcosa è andato storto',
  subtitle:
    'Kelvarin ha incontrato un errore imprevisto. Le tue scommesse e impostazioni sono al sicuro. Inviacelo così lo risolviamo in fretta, oppure ricarica per tornare al trading.',
  noteLabel: 'Cosa stavi facendo quando si è bloccato? (facoltativo, ci aiuta molto)',
  notePlaceholder: 'es. ho cliccato “Apri mercato” su una corsa di cavalli e l’app si è bloccata…',
  showDetails: 'Mostra dettagli tecnici',
  hideDetails: 'Nascondi dettagli tecnici',
  reportOnDiscord: 'Segnala su Discord',
  reportHelp: 'Copia un report completo e apre Discord — basta incollarlo in un canale qualsiasi.',
  reportedHint: 'Report copiato. Incollalo su Discord e ci pensiamo noi.',
  copyReport: 'Copia report',
  copied: 'Copiato!',
  reload: 'Ricarica Kelvarin',
  tryAgain: 'Riprova senza ricaricare',
};

export default errorScreen;
