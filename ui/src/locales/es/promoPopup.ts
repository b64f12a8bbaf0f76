import type { Resources } from '../types';

const promoPopup: Resources = {
  badge: 'Promos de {{month}}',
  navbarBadge: 'Promos',
  seePromotions: 'Ver promociones',
  title: '{{month}} viene cargado de premios',
  body: 'Hemos llenado todo el mes de premios, ventajas y sorpresas para los traders de Kelvarin.',
  cta: 'Descubre lo que puedes ganar',
  dontShowThisMonth: 'No volver a mostrar este mes',
  close: 'Cerrar',
};

export default promoPopup;
