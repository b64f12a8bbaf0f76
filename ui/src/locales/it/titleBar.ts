import type { Resources } from '../types';

const titleBar: Resources = {
  minimize: 'Riduci a icona',
  maximize: 'Ingrandisci',
  restore: 'Ripristina',
  collapseHeight: 'Riduci altezza',
  restoreHeight: 'Ripristina altezza',
  infoBar: 'Barra informazioni',
  triggersBar: 'Barra trigger',
};

export default titleBar;
