import type { Resources } from '../types';

const speed: Resources = {
  superFast: '~7 atualizações/seg',
  veryFast: 'Instantâneo (5 atualizações/seg)',
  fast: 'Rápido (4 atualizações/seg)',
  safe: '3 atualizações/seg',
  medium: '2,5 atualizações/seg (médio)',
  mediumSlow: 'Médio (2 atualizações/seg)',
  slow: '1,5 atualizações/seg',
  verySlow: 'Velocidade da Betfair (1 atualização/seg)',
  slothSlow: '1 atualização/2 seg (lento como uma preguiça)',
};

export default speed;
