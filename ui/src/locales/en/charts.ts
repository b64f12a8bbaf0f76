import type { Resources } from '../types';

const charts: Resources = {
  help: {
    ma: 'Moving averages smooth the last traded prices over the chosen number of candles. A price crossing its average often marks a change of direction.',
    spread: 'The spread band shows the gap between the best back and best lay price. A wide band means a thin market; a tight band means plenty of liquidity.',
    macd: 'MACD compares a fast and a slow moving average. The histogram shows their difference; a cross of the MACD and signal lines hints at a turn in momentum.',
    bollinger: 'Bollinger Bands sit two standard deviations around a moving average. Prices near a band are stretched; narrow bands often come before a sharp move.',
  },
  opened: 'Opened',
  openedTitle: 'Show when you opened this chart',
  openedMarker: 'opened chart',
};

export default charts;
