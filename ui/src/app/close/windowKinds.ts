const isKind = (label: string, kind: string) => label.includes(':::') && label.includes(kind) && !label.includes('::::');

export const isMarketViewLabel = (label: string) => isKind(label, 'marketView');
export const isMarketChartsLabel = (label: string) => isKind(label, 'marketCharts');

export { marketIdFromLabel as marketIdOfLabel } from '../../utils/markets';
