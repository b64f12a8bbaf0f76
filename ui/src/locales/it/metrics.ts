import type { Resources } from '../types';

const metrics: Resources = {
  hours: 'h',
  seconds: 's',
};

export default metrics;
