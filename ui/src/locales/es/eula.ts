import type { Resources } from '../types';

const eula: Resources = {
  title: 'Condiciones de uso de Kelvarin',
  whyFirstRun: 'Lee el acuerdo siguiente y acéptalo para empezar a usar Kelvarin.',
  whyUpdated: 'Hemos actualizado nuestros términos. Léelos y acéptalos para continuar.',
  scrollHint: 'Desplázate hasta el final para aceptar',
  readHint: 'Gracias por leerlo. Ya puedes aceptar.',
  decline: 'Rechazar y salir',
  accept: 'Acepto',
};

export default eula;
