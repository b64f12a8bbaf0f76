import type { Resources } from '../types';

const speed: Resources = {
  superFast: '~7 aggiornamenti/sec',
  veryFast: 'Istantaneo (5 aggiornamenti/sec)',
  fast: 'Veloce (4 aggiornamenti/sec)',
  safe: '3 aggiornamenti/sec',
  medium: '2,5 aggiornamenti/sec (medio)',
  mediumSlow: 'Medio (2 aggiornamenti/sec)',
  slow: '1,5 aggiornamenti/sec',
  verySlow: 'Velocità di Betfair (1 aggiornamento/sec)',
  slothSlow: '1 aggiornamento/2 sec (lento come un bradipo)',
};

export default speed;
