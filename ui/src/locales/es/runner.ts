import type { Resources } from '../types';

const runner: Resources = {
  status: {
    HIDDEN: 'Oculto',
    ACTIVE: 'Activo',
    WINNER: 'Ganador',
    LOSER: 'Perdedor',
    PLACED: 'Colocado',
    REMOVED: 'Retirado',
  },
  alwaysOnTop: 'Siempre visible',
  addRunner: 'Añadir participante',
  sortInWindow: 'Ordenar en la ventana',
  toggleVerticalRunner: 'Alternar diseño vertical',
  toggleChart: 'Mostrar/ocultar gráfico',
  toggleBetPanel: 'Mostrar/ocultar panel de apuestas',
  dragToResizeBets: 'Arrastra para cambiar el tamaño del panel de apuestas',
  dragToResizeChart: 'Arrastra para cambiar el tamaño del gráfico',
  undockRunner: 'Desacoplar participante',
  removeRunner: 'Quitar participante',
};

export default runner;
