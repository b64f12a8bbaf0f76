import type { Resources } from '../types';

const rail: Resources = {
  addStake: 'Aggiungi puntata',
  addTimeframe: 'Aggiungi intervallo',
  clickToEdit: 'Clicca per modificare',
  clickToEditMinutes: 'Clicca per modificare i minuti',
  editStake: 'Modifica puntata',
  editTimeframe: 'Modifica intervallo',
  removeStake: 'Rimuovi puntata',
  removeTimeframe: 'Rimuovi intervallo',
  doubleClickToEditStake: 'Doppio clic per modificare la puntata',
};

export default rail;
