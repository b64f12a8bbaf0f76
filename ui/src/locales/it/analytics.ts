import type { Resources } from '../types';

const analytics: Resources = {
  presetToday: 'Oggi',
  presetThisWeek: 'Questa settimana',
  presetThisMonth: 'Questo mese',
  presetLast7Days: 'Ultimi 7 giorni',
  presetLast30Days: 'Ultimi 30 giorni',
  presetLast3Months: 'Ultimi 3 mesi',
  profitOnPeriod: 'Profitto del periodo',
  roi: 'ROI',
  userHero: 'Il tuo trading in sintesi',
  accountExtract: 'Estratto conto',
  priceEvolution: 'Andamento del saldo',
  displayBalance: 'Mostra saldo',
  summary: 'Riepilogo',
  filters: 'Filtri',
  filterBySport: 'Filtra per sport',
  allSports: 'Tutti gli sport',
  filterByStrategy: 'Filtra per strategia',
  strategyPlaceholder: 'Nome della strategia',
  syncing: 'Sincronizzazione',
  totalBets: 'Scommesse totali',
  syncNow: 'Sincronizza ora',
  loading: 'Caricamento',
  dateRange: 'Intervallo di date',
  allDates: 'Tutte le date',
  clearDates: 'Cancella date',
  selectFrom: 'Scegli data di inizio',
  selectTo: 'Scegli data di fine',
  bets: 'Scommesse',
  recordLimitWarning:
    'Qui sono disponibili solo gli ultimi 3 mesi. Questo conto ha più di 5.000 scommesse in quel periodo. Contatta il servizio clienti di Betfair.',
  view: 'Vista',
  overview: 'Panoramica',
  myBets: 'Le mie scommesse',
};

export default analytics;
