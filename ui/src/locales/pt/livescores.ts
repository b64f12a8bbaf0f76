import type { Resources } from '../types';

const livescores: Resources = {
  stats: 'Estatísticas',
  lineups: 'Onzes',
  match: 'Jogo',
  firstHalf: '1.ª parte',
  secondHalf: '2.ª parte',
  soccer: {
    ballPossession: 'Posse de bola',
    goalAttempts: 'Tentativas de golo',
    shotsOnGoal: 'Remates à baliza',
    shotsOffGoal: 'Remates para fora',
    blockedShots: 'Remates bloqueados',
    freeKicks: 'Livres',
    cornerKicks: 'Cantos',
    offsides: 'Foras de jogo',
    throwIns: 'Lançamentos laterais',
    goalkeeperSaves: 'Defesas do guarda-redes',
  },
};

export default livescores;
