import type { Resources } from '../types';

const promoPopup: Resources = {
  badge: 'Promoções de {{month}}',
  navbarBadge: 'Promoções',
  seePromotions: 'Ver promoções',
  title: '{{month}} está cheio de prémios',
  body: 'Enchemos o mês inteiro de prémios, vantagens e surpresas para os traders do Kelvarin.',
  cta: 'Ver o que há para ganhar',
  dontShowThisMonth: 'Não mostrar novamente este mês',
  close: 'Fechar',
};

export default promoPopup;
