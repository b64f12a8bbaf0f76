import type { Resources } from '../types';

const matrix: Resources = {
  conf: {
    tight: 'Tight market spread — the matrix is well anchored to the live price',
    wide: 'Wide market spread (thin market) — treat the matrix cautiously',
    offModel: 'The price is too extreme for the model to reproduce — matrix unreliable',
    none: 'No spread reading yet',
  },
  flipServe: 'Flip who is serving (if Betfair has it inverted)',
  preLive: 'Last traded price before the match went in-play',
  showBoth: 'Show both players',
  showOnly: 'Show only this player',
  centreLadder: 'Centre the ladder on this odd',
  gridToggle: 'Switch which player the grid prices',
  cellTiebreak: 'tiebreak',
  cellSetDecided: 'set decided here',
  cellImpossible: 'cannot happen',
  helpLabel: 'What do these mean?',
  notReady: {
    score: 'Waiting for the live score…',
    prices: 'Waiting for market prices…',
    pricesHint: 'The market is in-play but momentarily has no price.',
    notStarted: 'Match hasn’t started yet',
    notStartedHint: 'The grid lights up the moment play goes in-play.',
    finished: 'This match has finished',
    finishedHint: 'There’s no live grid once the market closes.',
  },
  formatHelp:
    'Each cell is the price the match odds would trade at if the set reached that game score. Green means the priced player wins that game or set, red means they lose it. The sub-line shows the move from the current price in ticks and in percent. The badge tells you how well the model fits the live spread.',
};

export default matrix;
