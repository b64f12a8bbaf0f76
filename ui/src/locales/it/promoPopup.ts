import type { Resources } from '../types';

const promoPopup: Resources = {
  badge: 'Promo di {{month}}',
  navbarBadge: 'Promo',
  seePromotions: 'Vedi le promozioni',
  title: '{{month}} è pieno di premi',
  body: 'Abbiamo riempito tutto il mese di premi, vantaggi e sorprese per i trader di Kelvarin.',
  cta: 'Scopri cosa puoi vincere',
  dontShowThisMonth: 'Non mostrarlo più questo mese',
  close: 'Chiudi',
};

export default promoPopup;
