import type { Resources } from '../types';

const bet: Resources = {
  persistenceTypes: {
    lapse: 'Lapse',
    lapseExplanation: 'Cancel the unmatched part of the bet when the market goes in-play.',
    persist: 'Persist',
    persistExplanation: 'Keep the unmatched part of the bet in the market when it goes in-play.',
    marketOnClose: 'Market on close',
    marketOnCloseExplanation: 'Turn the unmatched part of the bet into a Starting Price bet when the market goes in-play.',
  },
};

export default bet;
