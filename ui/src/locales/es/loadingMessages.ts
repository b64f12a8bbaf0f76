import type { Resources } from '../types';

const loadingMessages: Resources = {
  loadingMessages: [
    'Calentando las escaleras...',
    'Contando los ticks...',
    'Puliendo las cuotas...',
    'Dando de comer al worker del mercado...',
    'Pidiéndoselo amablemente al exchange...',
    'Alineando a los participantes...',
    'Mirando el estado de la pista...',
    'Afilando los lápices...',
    'Estirando los isquiotibiales...',
    'Preparando una cafetera de precios frescos...',
    'Sintonizando el stream...',
    'Desempolvando el libro de formas...',
    'Cargando los cajones de salida...',
    'Cuadrando las cuentas...',
    'Pesando el dinero...',
    'Despertando al bookmaker...',
    'Calibrando el cronómetro...',
    'Reuniendo a los favoritos...',
    'Echando un vistazo al paddock...',
    'Contando los céntimos dos veces...',
    'Engrasando la palanca del cash-out...',
    'Barajando el libro de órdenes...',
    'Haciendo cola educadamente por un precio...',
    'Revisando la foto finish...',
    'Casi listo, mantén la calma...',
  ],
};

export default loadingMessages;
