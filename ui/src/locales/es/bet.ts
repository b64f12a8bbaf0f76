import type { Resources } from '../types';

const bet: Resources = {
  persistenceTypes: {
    lapse: 'Cancelar',
    lapseExplanation: 'Cancela la parte no emparejada de la apuesta cuando el mercado pasa a en juego.',
    persist: 'Mantener',
    persistExplanation: 'Mantiene en el mercado la parte no emparejada de la apuesta cuando pasa a en juego.',
    marketOnClose: 'Al cierre del mercado',
    marketOnCloseExplanation: 'Convierte la parte no emparejada en una apuesta a Starting Price cuando el mercado pasa a en juego.',
  },
};

export default bet;
