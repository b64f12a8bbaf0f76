import type { Resources } from '../types';

const livescores: Resources = {
  stats: 'Estadísticas',
  lineups: 'Alineaciones',
  match: 'Partido',
  firstHalf: '1.ª parte',
  secondHalf: '2.ª parte',
  soccer: {
    ballPossession: 'Posesión',
    goalAttempts: 'Ocasiones de gol',
    shotsOnGoal: 'Tiros a puerta',
    shotsOffGoal: 'Tiros fuera',
    blockedShots: 'Tiros bloqueados',
    freeKicks: 'Tiros libres',
    cornerKicks: 'Córneres',
    offsides: 'Fueras de juego',
    throwIns: 'Saques de banda',
    goalkeeperSaves: 'Paradas del portero',
  },
};

export default livescores;
