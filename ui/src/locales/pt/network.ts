import type { Resources } from '../types';

const network: Resources = {
  feedDown: 'Feed de preços em baixo',
  feedDownTooltip: 'O stream de preços ao vivo não está ligado. O Kelvarin está a restabelecer a ligação; os preços mostrados podem estar desatualizados.',
  blockedTitle: 'Demasiadas ligações',
  blockedMessage:
    'A Betfair bloqueou o stream de dados por haver demasiadas ligações. A ligação será restabelecida automaticamente dentro de cerca de 1 minuto — a sua sessão e as janelas abertas mantêm-se.',
  sessionExpired: 'A sua sessão Betfair expirou. Inicie sessão novamente.',
  sessionUnverified: 'Não foi possível confirmar a sua sessão Betfair. O Kelvarin vai continuar a tentar.',
  sessionOffline: 'Está sem ligação, por isso não foi possível verificar a sua sessão Betfair.',
  clockBehind:
    'O relógio do seu computador está cerca de {{amount}} atrasado em relação ao da Betfair. As horas mostradas aqui (idade das ordens, velas dos gráficos) vão ter esse desvio. Abra as definições de Data e hora do sistema e ative a data e hora automáticas (hora da rede, NTP), ou execute timedatectl set-ntp true num terminal.',
  clockAhead:
    'O relógio do seu computador está cerca de {{amount}} adiantado em relação ao da Betfair. As horas mostradas aqui (idade das ordens, velas dos gráficos) vão ter esse desvio. Abra as definições de Data e hora do sistema e ative a data e hora automáticas (hora da rede, NTP), ou execute timedatectl set-ntp true num terminal.',
  sessionExpiredTitle: 'Sessão expirada',
  sessionExpiredBody:
    'A Betfair terminou esta sessão. Inicie sessão novamente para continuar exatamente onde estava — todas as janelas ficam abertas.',
  sessionExpiredCancel: 'Cancelar',
  sessionExpiredOrPassword: 'ou use a sua palavra-passe',
  sessionExpiredLogout: 'Terminar sessão',
  sessionExpiredWrongPassword: 'Palavra-passe errada — tente novamente.',
  sessionExpiredNeedUsername: 'Introduza o seu nome de utilizador Betfair.',
  sessionDeadWindowBanner: 'A sessão Betfair terminou — estes preços não estão ao vivo. Inicie sessão novamente na janela principal.',
  eventsLoadFailed: 'Não foi possível carregar os eventos.',
  eventsLoadFailedSession: 'A sua sessão Betfair expirou — inicie sessão novamente para ver os eventos.',
  eventsRetry: 'Tentar novamente',
  pingTooltip:
    'Ping — ida e volta até à Betfair pelo stream de preços: aproximadamente o tempo entre colocar uma aposta e vê-la no mercado. Cinzento = ok, amarelo = lento, vermelho = muito lento ou ligação perdida.',
  marketsCappedTitle: 'Demasiados mercados abertos',
  marketsCappedMessage:
    'Tem mais de 50 mercados abertos. {{count}} mercado(s) não vão receber dados ao vivo até fechar algumas janelas.',
};

export default network;
