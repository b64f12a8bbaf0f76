import type { Resources } from '../types';

const charts: Resources = {
  help: {
    ma: 'Le medie mobili smussano gli ultimi prezzi scambiati sul numero di candele scelto. Un prezzo che incrocia la sua media segna spesso un cambio di direzione.',
    spread: 'La banda dello spread mostra la distanza tra il miglior prezzo back e il miglior prezzo lay. Una banda ampia indica un mercato poco liquido; una stretta, molta liquidità.',
    macd: 'Il MACD confronta una media mobile veloce e una lenta. L’istogramma ne mostra la differenza; l’incrocio tra MACD e linea del segnale suggerisce un cambio di momentum.',
    bollinger: 'Le Bande di Bollinger stanno a due deviazioni standard da una media mobile. I prezzi vicino a una banda sono tirati; bande strette precedono spesso un movimento brusco.',
  },
  opened: 'Aperto',
  openedTitle: 'Mostra quando hai aperto questo grafico',
  openedMarker: 'grafico aperto',
};

export default charts;
