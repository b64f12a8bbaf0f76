import type { Resources } from '../types';

const runner: Resources = {
  status: {
    HIDDEN: 'Oculto',
    ACTIVE: 'Ativo',
    WINNER: 'Vencedor',
    LOSER: 'Perdedor',
    PLACED: 'Colocado',
    REMOVED: 'Retirado',
  },
  alwaysOnTop: 'Sempre visível',
  addRunner: 'Adicionar participante',
  sortInWindow: 'Organizar na janela',
  toggleVerticalRunner: 'Alternar disposição vertical',
  toggleChart: 'Mostrar/ocultar gráfico',
  toggleBetPanel: 'Mostrar/ocultar painel de apostas',
  dragToResizeBets: 'Arraste para redimensionar o painel de apostas',
  dragToResizeChart: 'Arraste para redimensionar o gráfico',
  undockRunner: 'Destacar participante',
  removeRunner: 'Remover participante',
};

export default runner;
