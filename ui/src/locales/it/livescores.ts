import type { Resources } from '../types';

const livescores: Resources = {
  stats: 'Statistiche',
  lineups: 'Formazioni',
  match: 'Partita',
  firstHalf: '1º tempo',
  secondHalf: '2º tempo',
  soccer: {
    ballPossession: 'Possesso palla',
    goalAttempts: 'Tentativi di gol',
    shotsOnGoal: 'Tiri in porta',
    shotsOffGoal: 'Tiri fuori',
    blockedShots: 'Tiri bloccati',
    freeKicks: 'Calci di punizione',
    cornerKicks: 'Calci d’angolo',
    offsides: 'Fuorigioco',
    throwIns: 'Rimesse laterali',
    goalkeeperSaves: 'Parate del portiere',
  },
};

export default livescores;
