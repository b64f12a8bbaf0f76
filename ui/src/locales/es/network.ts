import type { Resources } from '../types';

const network: Resources = {
  feedDown: 'Feed de precios caído',
  feedDownTooltip: 'El stream de precios en vivo no está conectado. Kelvarin se está reconectando; los precios mostrados pueden estar desfasados.',
  blockedTitle: 'Demasiadas conexiones',
  blockedMessage:
    'Betfair ha bloqueado el stream de datos por tener demasiadas conexiones. Se reconectará automáticamente en aproximadamente 1 minuto — tu sesión y las ventanas abiertas se mantienen.',
  sessionExpired: 'Tu sesión de Betfair ha caducado. Vuelve a iniciar sesión.',
  sessionUnverified: 'No se ha podido confirmar tu sesión de Betfair. Kelvarin seguirá intentándolo.',
  sessionOffline: 'No tienes conexión, así que no se ha podido comprobar tu sesión de Betfair.',
  clockBehind:
    'El reloj de tu ordenador va unos {{amount}} por detrás del de Betfair. Las horas que se muestran aquí (antigüedad de las órdenes, velas de los gráficos) tendrán ese desfase. Abre los ajustes de Fecha y hora del sistema y activa la fecha y hora automáticas (hora de red, NTP), o ejecuta timedatectl set-ntp true en un terminal.',
  clockAhead:
    'El reloj de tu ordenador va unos {{amount}} por delante del de Betfair. Las horas que se muestran aquí (antigüedad de las órdenes, velas de los gráficos) tendrán ese desfase. Abre los ajustes de Fecha y hora del sistema y activa la fecha y hora automáticas (hora de red, NTP), o ejecuta timedatectl set-ntp true en un terminal.',
  sessionExpiredTitle: 'Sesión caducada',
  sessionExpiredBody:
    'Betfair ha cerrado esta sesión. Vuelve a iniciar sesión para seguir exactamente donde estabas — todas tus ventanas siguen abiertas.',
  sessionExpiredCancel: 'Cancelar',
  sessionExpiredOrPassword: 'o usa tu contraseña',
  sessionExpiredLogout: 'Cerrar sesión',
  sessionExpiredWrongPassword: 'Contraseña incorrecta — inténtalo de nuevo.',
  sessionExpiredNeedUsername: 'Introduce tu usuario de Betfair.',
  sessionDeadWindowBanner: 'La sesión de Betfair ha terminado — estos precios no están en vivo. Vuelve a iniciar sesión en la ventana principal.',
  eventsLoadFailed: 'No se han podido cargar los eventos.',
  eventsLoadFailedSession: 'Tu sesión de Betfair ha caducado — vuelve a iniciar sesión para ver los eventos.',
  eventsRetry: 'Reintentar',
  pingTooltip:
    'Ping — ida y vuelta hasta Betfair por el stream de precios: aproximadamente el tiempo entre colocar una apuesta y verla en el mercado. Gris = bien, amarillo = lento, rojo = muy lento o conexión perdida.',
  marketsCappedTitle: 'Demasiados mercados abiertos',
  marketsCappedMessage:
    'Tienes más de 50 mercados abiertos. {{count}} mercado(s) no recibirán datos en vivo hasta que cierres algunas ventanas.',
};

export default network;
