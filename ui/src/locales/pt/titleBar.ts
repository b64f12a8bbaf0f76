import type { Resources } from '../types';

const titleBar: Resources = {
  minimize: 'Minimizar',
  maximize: 'Maximizar',
  restore: 'Restaurar',
  collapseHeight: 'Reduzir altura',
  restoreHeight: 'Repor altura',
  infoBar: 'Barra de informação',
  triggersBar: 'Barra de triggers',
};

export default titleBar;
