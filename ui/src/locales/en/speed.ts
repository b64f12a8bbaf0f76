import type { Resources } from '../types';

const speed: Resources = {
  superFast: '~7 updates/sec',
  veryFast: 'Instant (5 updates/sec)',
  fast: 'Fast (4 updates/sec)',
  safe: '3 updates/sec',
  medium: '2.5 updates/sec (medium)',
  mediumSlow: 'Medium (2 updates/sec)',
  slow: '1.5 updates/sec',
  verySlow: "Betfair's speed (1 update/sec)",
  slothSlow: '1 update/2 sec (sloth slow)',
};

export default speed;
