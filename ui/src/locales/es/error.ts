import type { Resources } from '../types';

const error: Resources = {
  networkError: 'Error de red — comprueba tu conexión.',
  loginConnection: 'No se ha podido contactar con Betfair para iniciar sesión. Comprueba tu conexión.',
};

export default error;
