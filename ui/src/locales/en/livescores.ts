import type { Resources } from '../types';

const livescores: Resources = {
  stats: 'Stats',
  lineups: 'Line-ups',
  match: 'Match',
  firstHalf: '1st half',
  secondHalf: '2nd half',
  soccer: {
    ballPossession: 'Ball possession',
    goalAttempts: 'Goal attempts',
    shotsOnGoal: 'Shots on target',
    shotsOffGoal: 'Shots off target',
    blockedShots: 'Blocked shots',
    freeKicks: 'Free kicks',
    cornerKicks: 'Corners',
    offsides: 'Offsides',
    throwIns: 'Throw-ins',
    goalkeeperSaves: 'Goalkeeper saves',
  },
};

export default livescores;
