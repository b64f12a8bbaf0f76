import type { Resources } from '../types';

const analytics: Resources = {
  presetToday: 'Hoje',
  presetThisWeek: 'Esta semana',
  presetThisMonth: 'Este mês',
  presetLast7Days: 'Últimos 7 dias',
  presetLast30Days: 'Últimos 30 dias',
  presetLast3Months: 'Últimos 3 meses',
  profitOnPeriod: 'Lucro no período',
  roi: 'ROI',
  userHero: 'O seu trading num relance',
  accountExtract: 'Extrato da conta',
  priceEvolution: 'Evolução do saldo',
  displayBalance: 'Mostrar saldo',
  summary: 'Resumo',
  filters: 'Filtros',
  filterBySport: 'Filtrar por desporto',
  allSports: 'Todos os desportos',
  filterByStrategy: 'Filtrar por estratégia',
  strategyPlaceholder: 'Nome da estratégia',
  syncing: 'A sincronizar',
  totalBets: 'Total de apostas',
  syncNow: 'Sincronizar agora',
  loading: 'A carregar',
  dateRange: 'Intervalo de datas',
  allDates: 'Todas as datas',
  clearDates: 'Limpar datas',
  selectFrom: 'Escolher data de início',
  selectTo: 'Escolher data de fim',
  bets: 'Apostas',
  recordLimitWarning:
    'Aqui só estão disponíveis os últimos 3 meses. Esta conta tem mais de 5.000 apostas nesse período. Contacte o apoio ao cliente da Betfair.',
  view: 'Vista',
  overview: 'Visão geral',
  myBets: 'As minhas apostas',
};

export default analytics;
