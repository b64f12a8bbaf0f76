import type { Resources } from '../types';

const rail: Resources = {
  addStake: 'Añadir stake',
  addTimeframe: 'Añadir intervalo',
  clickToEdit: 'Haz clic para editar',
  clickToEditMinutes: 'Haz clic para editar los minutos',
  editStake: 'Editar stake',
  editTimeframe: 'Editar intervalo',
  removeStake: 'Quitar stake',
  removeTimeframe: 'Quitar intervalo',
  doubleClickToEditStake: 'Doble clic para editar el stake',
};

export default rail;
