import type { Resources } from '../types';

const bet: Resources = {
  persistenceTypes: {
    lapse: 'Cancelar',
    lapseExplanation: 'Cancela a parte não correspondida da aposta quando o mercado passa a ao vivo.',
    persist: 'Manter',
    persistExplanation: 'Mantém a parte não correspondida da aposta no mercado quando este passa a ao vivo.',
    marketOnClose: 'Ao fecho do mercado',
    marketOnCloseExplanation: 'Converte a parte não correspondida numa aposta ao Starting Price quando o mercado passa a ao vivo.',
  },
};

export default bet;
