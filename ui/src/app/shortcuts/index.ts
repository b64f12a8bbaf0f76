export { MarketShortcutsProvider, ShortcutsProvider, useShortcuts } from './ShortcutsContext';
export { buildShortcutActions } from './shortcutActions';
export type { ShortcutActions, ShortcutBet, ShortcutRunner, ShortcutSource, StakePlan, StakePreset } from './shortcutActions';
