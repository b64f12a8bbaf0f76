import { toLabel } from '../utils/markets';

export const MAIN_LABEL = 'main';

export const marketViewLabel = (marketId: string | number) => `${toLabel(String(marketId))}:::marketView`;
export const marketChartsLabel = (marketId: string | number) => `${toLabel(String(marketId))}:::marketCharts`;
export const matrixLabel = (marketId: string | number) => `${toLabel(String(marketId))}:::matrix`;
export const singleLadderLabel = (marketId: string | number, selectionId: string | number) =>
  `${toLabel(String(marketId))}::::${selectionId}`;
/** Every window of a market (view, charts, matrix, single ladders) starts with this. */
export const marketWindowPrefix = (marketId: string | number) => `${toLabel(String(marketId))}:::`;
export const statsWindowLabel = (matchId: string | number) => `radar-${String(matchId).replace(/[^0-9A-Za-z_-]/g, '')}`;

/** The window this page runs in is "main"; without a bridge (tests, previews) it counts as main too. */
export const isMainWindowLabel = (label: string | null) => label === null || label === MAIN_LABEL;
/** Market-view windows end in ":::marketView"; single-runner ladders carry "::::". */
export const isMarketViewLabel = (label: string | null) => label?.endsWith(':::marketView') ?? false;
