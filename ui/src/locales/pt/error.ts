import type { Resources } from '../types';

const error: Resources = {
  networkError: 'Erro de rede — verifique a sua ligação.',
  loginConnection: 'Não foi possível contactar a Betfair para iniciar sessão. Verifique a sua ligação.',
};

export default error;
