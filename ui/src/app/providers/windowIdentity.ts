export interface WindowIdentity {
  readonly currentWindow: string;
  readonly isMainWindow: boolean;
  readonly isMarketUndockWindow: boolean;
  readonly isMarketChartsWindow: boolean;
  readonly isMatrixWindow: boolean;
  readonly isSingleLadderWindow: boolean;
}

// "::::" marks a single-runner ladder, whose market id may carry any of the view words.
const isViewWindow = (label: string, view: string) => label.includes(':::') && label.includes(view) && !label.includes('::::');
const SINGLE_LADDER_LABEL = /^[0-9_.]+::::[0-9]+$/;

export function windowIdentity(label: string): WindowIdentity {
  return {
    currentWindow: label,
    isMainWindow: label === 'main',
    isMarketUndockWindow: isViewWindow(label, 'marketView'),
    isMarketChartsWindow: isViewWindow(label, 'marketCharts'),
    isMatrixWindow: isViewWindow(label, 'matrix'),
    isSingleLadderWindow: SINGLE_LADDER_LABEL.test(label),
  };
}
