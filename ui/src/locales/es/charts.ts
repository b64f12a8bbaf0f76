import type { Resources } from '../types';

const charts: Resources = {
  help: {
    ma: 'Las medias móviles suavizan los últimos precios negociados sobre el número de velas elegido. Un precio que cruza su media suele marcar un cambio de dirección.',
    spread: 'La banda de spread muestra la distancia entre el mejor precio back y el mejor precio lay. Una banda ancha indica un mercado con poca liquidez; una estrecha, mucha liquidez.',
    macd: 'El MACD compara una media móvil rápida y una lenta. El histograma muestra su diferencia; el cruce de las líneas MACD y de señal apunta a un giro del impulso.',
    bollinger: 'Las Bandas de Bollinger se sitúan a dos desviaciones típicas de una media móvil. Los precios cerca de una banda están estirados; las bandas estrechas suelen preceder a un movimiento brusco.',
  },
  opened: 'Abierto',
  openedTitle: 'Mostrar cuándo abriste este gráfico',
  openedMarker: 'gráfico abierto',
};

export default charts;
