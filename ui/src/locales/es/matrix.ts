import type { Resources } from '../types';

const matrix: Resources = {
  conf: {
    tight: 'Spread de mercado estrecho — la matriz está bien anclada al precio en vivo',
    wide: 'Spread de mercado amplio (mercado con poca liquidez) — usa la matriz con cautela',
    offModel: 'El precio es demasiado extremo para que el modelo lo reproduzca — matriz poco fiable',
    none: 'Aún no hay lectura del spread',
  },
  flipServe: 'Cambiar quién saca (si Betfair lo tiene invertido)',
  preLive: 'Último precio negociado antes de que el partido pasara a en juego',
  showBoth: 'Mostrar ambos jugadores',
  showOnly: 'Mostrar solo este jugador',
  centreLadder: 'Centrar la escalera en esta cuota',
  gridToggle: 'Cambiar el jugador cuyos precios muestra la cuadrícula',
  cellTiebreak: 'tie-break',
  cellSetDecided: 'set decidido aquí',
  cellImpossible: 'imposible',
  helpLabel: '¿Qué significa esto?',
  notReady: {
    score: 'Esperando el marcador en vivo…',
    prices: 'Esperando los precios del mercado…',
    pricesHint: 'El mercado está en juego pero ahora mismo no tiene precio.',
    notStarted: 'El partido aún no ha empezado',
    notStartedHint: 'La cuadrícula se enciende en cuanto el partido pasa a en juego.',
    finished: 'Este partido ha terminado',
    finishedHint: 'No hay cuadrícula en vivo una vez cerrado el mercado.',
  },
  formatHelp:
    'Cada celda es el precio al que se negociaría el Match Odds si el set llegara a ese marcador de juegos. Verde significa que el jugador valorado gana ese juego o set, rojo que lo pierde. La línea inferior muestra el cambio respecto al precio actual en ticks y en porcentaje. La etiqueta indica lo bien que el modelo se ajusta al spread en vivo.',
};

export default matrix;
