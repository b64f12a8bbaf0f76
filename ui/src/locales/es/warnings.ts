import type { Resources } from '../types';

const warnings: Resources = {
  closeMarketTitle: '¿Cerrar este mercado?',
  closeMarketText: 'Este mercado tiene ventanas abiertas o apuestas pendientes. Al cerrarlo se cerrarán sus ventanas y se cancelarán sus apuestas pendientes.',
  closeMarketConfirm: 'Cerrar mercado',
  replaceMarketTitle: '¿Seguro que quieres sustituir este mercado?',
  replaceMarketText: 'Al cerrar este mercado se cancelarán todas sus apuestas pendientes.',
  replaceMarketConfirm: 'Sustituir mercados',
  youAreOffline: 'No tienes conexión. Los precios y las apuestas se actualizarán cuando vuelva.',
  logoutTitle: '¿Seguro que quieres cerrar sesión?',
  logoutDescription: 'Se cerrarán las ventanas abiertas. Las apuestas no emparejadas seguirán en Betfair.',
  logoutConfirm: 'Cerrar sesión',
  closeWithPositionTitle: 'Aún tienes una posición en este mercado',
  closeWithBetsTitle: 'Aún tienes apuestas no emparejadas',
  closeWithTriggersTitle: 'Aún tienes triggers activos',
  closeWithTriggersText_one: 'Hay {{count}} trigger activo en este mercado. Al cerrar la ventana se detendrá.',
  closeWithTriggersText_other: 'Hay {{count}} triggers activos en este mercado. Al cerrar la ventana se detendrán.',
  closeWithPositionText: 'Tu exposición en este mercado es {{exposure}}. Cerrar la ventana no cierra tu posición.',
  closeWithBetsText_one: 'Tienes {{count}} apuesta no emparejada en este mercado. Seguirá en Betfair después de cerrar la ventana.',
  closeWithBetsText_other: 'Tienes {{count}} apuestas no emparejadas en este mercado. Seguirán en Betfair después de cerrar la ventana.',
  closeWithBothText_one:
    'Tu exposición en este mercado es {{exposure}} y tienes {{count}} apuesta no emparejada. Cerrar la ventana no cierra tu posición.',
  closeWithBothText_other:
    'Tu exposición en este mercado es {{exposure}} y tienes {{count}} apuestas no emparejadas. Cerrar la ventana no cierra tu posición.',
  closeWithPositionCancel: 'Mantener abierta',
  closeWithPositionConfirm: 'Cerrar de todos modos',
  closeWithPositionDontShowAgain: 'No volver a mostrar',
};

export default warnings;
