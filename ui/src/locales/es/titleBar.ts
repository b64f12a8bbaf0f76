import type { Resources } from '../types';

const titleBar: Resources = {
  minimize: 'Minimizar',
  maximize: 'Maximizar',
  restore: 'Restaurar',
  collapseHeight: 'Reducir altura',
  restoreHeight: 'Restaurar altura',
  infoBar: 'Barra de información',
  triggersBar: 'Barra de triggers',
};

export default titleBar;
