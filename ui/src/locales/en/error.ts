import type { Resources } from '../types';

const error: Resources = {
  networkError: 'Network error — check your connection.',
  loginConnection: 'Could not reach Betfair to log in. Please check your connection.',
};

export default error;
