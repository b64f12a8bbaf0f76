import type { Resources } from '../types';

const charts: Resources = {
  help: {
    ma: 'As médias móveis suavizam os últimos preços negociados ao longo do número de velas escolhido. Um preço que cruza a sua média marca muitas vezes uma mudança de direção.',
    spread: 'A banda de spread mostra a diferença entre o melhor preço a favor e o melhor preço contra. Uma banda larga indica um mercado com pouca liquidez; uma banda estreita, muita liquidez.',
    macd: 'O MACD compara uma média móvel rápida com uma lenta. O histograma mostra a diferença; o cruzamento das linhas MACD e de sinal sugere uma viragem do momento.',
    bollinger: 'As Bandas de Bollinger ficam a dois desvios-padrão de uma média móvel. Preços junto a uma banda estão esticados; bandas estreitas antecedem muitas vezes um movimento brusco.',
  },
  opened: 'Aberto',
  openedTitle: 'Mostrar quando abriu este gráfico',
  openedMarker: 'gráfico aberto',
};

export default charts;
