import type { Resources } from '../types';

const rail: Resources = {
  addStake: 'Add stake',
  addTimeframe: 'Add timeframe',
  clickToEdit: 'Click to edit',
  clickToEditMinutes: 'Click to edit the minutes',
  editStake: 'Edit stake',
  editTimeframe: 'Edit timeframe',
  removeStake: 'Remove stake',
  removeTimeframe: 'Remove timeframe',
  doubleClickToEditStake: 'Double-click to edit the stake',
};

export default rail;
