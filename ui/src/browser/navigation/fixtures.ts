import type { NavigationNode } from './navigationNode';

/** Football with one event listed under two groups, and tennis three levels down. */
export const navigationTree: NavigationNode[] = [
  {
    type: 'EVENT_TYPE',
    id: 1,
    name: 'Soccer',
    children: [
      {
        type: 'GROUP',
        id: '10932509',
        name: 'English Premier League',
        children: [
          {
            type: 'EVENT',
            id: '30000001',
            name: ' Arsenal v Chelsea ',
            children: [{ type: 'MARKET', id: '1.200806927', name: 'Match Odds', marketStartTime: '2030-01-01T12:00:00.000Z' }],
          },
          { type: 'EVENT', id: 30000002, name: 'Everton v Fulham', children: [] },
        ],
      },
      {
        type: 'GROUP',
        id: 'today',
        name: "Today's matches",
        children: [{ type: 'EVENT', id: 30000001, name: 'Arsenal v Chelsea' }],
      },
    ],
  },
  {
    type: 'EVENT_TYPE',
    id: '2',
    name: 'Tennis',
    children: [
      {
        type: 'GROUP',
        id: 'atp',
        name: 'ATP Rome',
        children: [
          {
            type: 'GROUP',
            id: 'atp-r1',
            name: 'Round 1',
            children: [{ type: 'EVENT', id: '28237283', name: 'Atlético Player v Second Player' }],
          },
        ],
      },
    ],
  },
];
