import type { Resources } from '../types';

const errorScreen: Resources = {
  title: 'Algo ha salido mal',
  subtitle:
    'Kelvarin ha sufrido un error inesperado. Tus apuestas y ajustes están a salvo. Envíanoslo para que lo arreglemos rápido, o recarga para volver al trading.',
  noteLabel: '¿Qué estabas haciendo cuando falló? (opcional, nos ayuda mucho)',
  notePlaceholder: 'p. ej. hice clic en “Abrir mercado” en una carrera de caballos y la aplicación se congeló…',
  showDetails: 'Mostrar detalles técnicos',
  hideDetails: 'Ocultar detalles técnicos',
  reportOnDiscord: 'Informar en Discord',
  reportHelp: 'Copia un informe completo y abre Discord — solo tienes que pegarlo en cualquier canal.',
  reportedHint: 'Informe copiado. Pégalo en Discord y nosotros nos encargamos.',
  copyReport: 'Copiar informe',
  copied: '¡Copiado!',
  reload: 'Recargar Kelvarin',
  tryAgain: 'Reintentar sin recargar',
};

export default errorScreen;
