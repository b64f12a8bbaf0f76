import type { Resources } from '../types';

const titleBar: Resources = {
  minimize: 'Minimize',
  maximize: 'Maximize',
  restore: 'Restore',
  collapseHeight: 'Collapse height',
  restoreHeight: 'Restore height',
  infoBar: 'Info bar',
  triggersBar: 'Triggers bar',
};

export default titleBar;
