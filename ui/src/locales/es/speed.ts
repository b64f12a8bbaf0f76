import type { Resources } from '../types';

const speed: Resources = {
  superFast: '~7 actualizaciones/seg',
  veryFast: 'Instantáneo (5 actualizaciones/seg)',
  fast: 'Rápido (4 actualizaciones/seg)',
  safe: '3 actualizaciones/seg',
  medium: '2,5 actualizaciones/seg (medio)',
  mediumSlow: 'Medio (2 actualizaciones/seg)',
  slow: '1,5 actualizaciones/seg',
  verySlow: 'Velocidad de Betfair (1 actualización/seg)',
  slothSlow: '1 actualización/2 seg (lento como un perezoso)',
};

export default speed;
