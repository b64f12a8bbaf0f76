const isKind = (label: string, kind: string) => label.includes(':::') && label.includes(kind) && !label.includes('::::');

export const isMarketViewLabel = (label: string) => isKind(label, 'marketView');
export const isMarketChartsLabel = (label: string) => isKind(label, 'marketCharts');

/** The market id a window label carries: the part before ":::", its dots written as "_". */
export const marketIdOfLabel = (label: string) => (label.split(':::')[0] ?? '').replaceAll('_', '.');
