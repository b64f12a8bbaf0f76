import type { Resources } from '../types';

const rail: Resources = {
  addStake: 'Adicionar stake',
  addTimeframe: 'Adicionar intervalo',
  clickToEdit: 'Clique para editar',
  clickToEditMinutes: 'Clique para editar os minutos',
  editStake: 'Editar stake',
  editTimeframe: 'Editar intervalo',
  removeStake: 'Remover stake',
  removeTimeframe: 'Remover intervalo',
  doubleClickToEditStake: 'Duplo clique para editar a stake',
};

export default rail;
