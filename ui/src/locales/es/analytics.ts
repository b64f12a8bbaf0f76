import type { Resources } from '../types';

const analytics: Resources = {
  presetToday: 'Hoy',
  presetThisWeek: 'Esta semana',
  presetThisMonth: 'Este mes',
  presetLast7Days: 'Últimos 7 días',
  presetLast30Days: 'Últimos 30 días',
  presetLast3Months: 'Últimos 3 meses',
  profitOnPeriod: 'Beneficio del periodo',
  roi: 'ROI',
  userHero: 'Tu trading de un vistazo',
  accountExtract: 'Extracto de cuenta',
  priceEvolution: 'Evolución del saldo',
  displayBalance: 'Mostrar saldo',
  summary: 'Resumen',
  filters: 'Filtros',
  filterBySport: 'Filtrar por deporte',
  allSports: 'Todos los deportes',
  filterByStrategy: 'Filtrar por estrategia',
  strategyPlaceholder: 'Nombre de la estrategia',
  syncing: 'Sincronizando',
  totalBets: 'Apuestas totales',
  syncNow: 'Sincronizar ahora',
  loading: 'Cargando',
  dateRange: 'Rango de fechas',
  allDates: 'Todas las fechas',
  clearDates: 'Borrar fechas',
  selectFrom: 'Elegir fecha de inicio',
  selectTo: 'Elegir fecha de fin',
  bets: 'Apuestas',
  recordLimitWarning:
    'Aquí solo están disponibles los últimos 3 meses. Esta cuenta tiene más de 5.000 apuestas en ese periodo. Contacta con el servicio de atención al cliente de Betfair.',
  view: 'Vista',
  overview: 'Resumen general',
  myBets: 'Mis apuestas',
};

export default analytics;
