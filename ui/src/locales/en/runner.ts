import type { Resources } from '../types';

const runner: Resources = {
  status: {
    HIDDEN: 'Hidden',
    ACTIVE: 'Active',
    WINNER: 'Winner',
    LOSER: 'Loser',
    PLACED: 'Placed',
    REMOVED: 'Removed',
  },
  alwaysOnTop: 'Always on top',
  addRunner: 'Add Runner',
  sortInWindow: 'Sort In Window',
  toggleVerticalRunner: 'Toggle vertical layout',
  toggleChart: 'Toggle Chart',
  toggleBetPanel: 'Toggle bet panel',
  dragToResizeBets: 'Drag to resize the bets panel',
  dragToResizeChart: 'Drag to resize the chart',
  undockRunner: 'Undock Runner',
  removeRunner: 'Remove Runner',
};

export default runner;
