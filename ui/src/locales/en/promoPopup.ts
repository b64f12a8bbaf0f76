import type { Resources } from '../types';

const promoPopup: Resources = {
  badge: '{{month}} promos',
  navbarBadge: 'Promos',
  seePromotions: 'See promotions',
  title: "{{month}}'s loaded with prizes",
  body: "We've packed the whole month with prizes, perks and surprises for Kelvarin traders.",
  cta: "See what's up for grabs",
  dontShowThisMonth: "Don't show me again this month",
  close: 'Close',
};

export default promoPopup;
