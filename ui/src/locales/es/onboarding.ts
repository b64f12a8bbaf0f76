import type { Resources } from '../types';

const onboarding: Resources = {
  setup: {
    kicker: 'Configurar Kelvarin',
    stepOf: 'Paso {{current}} de {{total}}',
    seconds: 'Alrededor de un minuto',
    preparing: 'Preparando la configuración…',
    ready: 'Listo',
    back: 'Atrás',
    skip: 'Omitir',
    skipSetup: 'Omitir configuración',
    continue: 'Continuar',
    footnote: 'Cada elección se guarda al momento. Después, el aspecto de la escalera está en el Ladder Builder y el resto en Ajustes.',
    preview: 'Tu escalera',
    previewHint: 'Se actualiza mientras eliges',
  },
  theme: {
    eyebrow: 'Tema',
    title: 'Elige tu estilo',
    subtitle: 'Un tema colorea la escalera y la aplicación que la rodea. Se aplica al instante, así que prueba varios.',
  },
  trading: {
    eyebrow: 'Estilo de trading',
    title: '¿Cómo haces trading?',
    subtitle: 'Dos escuelas de escalera. Esta decide qué hace un clic en un precio, así que es la elección que mueve dinero.',
    defaultBadge: 'Predeterminado',
    advancedBadge: 'Avanzado',
    joinTitle: 'Ponerse en la cola',
    joinBody:
      'Al hacer clic en el volumen de un precio, tu orden entra en la cola junto a él y espera a ser emparejada. LAY queda a la izquierda del precio, BACK a la derecha.',
    takeTitle: 'Tomar el precio',
    takeBody:
      'Al hacer clic en ese mismo volumen lo tomas — emparejado ya, al precio mostrado. BACK pasa a la izquierda del precio y los dos colores se intercambian.',
    note: 'El Ladder Builder tiene el mismo interruptor, en Aspecto, como “Back en rojo, Lay en azul”. Cámbialo entre trades, nunca durante uno.',
  },
  columns: {
    eyebrow: 'Columnas',
    title: 'Orden de columnas',
    subtitle: 'Arrastra una columna para moverla o usa las flechas. Se aplica a todas las escaleras que abras.',
    historyHint: 'El historial es la cinta de negociación — una marca por cada movimiento de precio. Ocúltalo si prefieres ganar anchura.',
  },
  colours: {
    eyebrow: 'Colores',
    title: 'Colores Back y Lay',
    subtitle:
      'Mantén los colores de tu estilo o elige los tuyos. Las celdas tenues sin volumen se derivan de lo que elijas.',
    presetTitle: 'Colores del tema',
    presetBody: 'Usar los colores back y lay del estilo que elegiste.',
    customTitle: 'Mis propios colores',
    customBody: 'Elegir exactamente los colores back y lay.',
  },
  stakes: {
    eyebrow: 'Valores predefinidos',
    title: 'Tus botones de stake',
    subtitle:
      'Los stakes de un toque en cada escalera. Edita un valor con el lápiz, quítalo con la cruz y añade otro con el más.',
    firstIsDefault: 'El primer botón es el stake con el que se abre un mercado.',
    limit: 'Hasta {{max}} botones.',
  },
  done: {
    body: 'Puedes cambiar cualquiera de estas elecciones más tarde en Ajustes o en el Ladder Builder.',
    recap: 'Tus elecciones',
    change: 'Cambiar',
    readyTitle: 'Todo listo',
    readyBody: 'Kelvarin está configurado a tu gusto. Abre un mercado para ver tu escalera.',
    start: 'Empezar a operar',
  },
  tour: {
    stepOf: 'Recorrido {{current}} de {{total}}',
    skip: 'Omitir',
    next: 'Siguiente',
    done: 'Hecho',
    settings: {
      eyebrow: 'Ajustes',
      title: 'Hazlo a tu medida',
      body: 'Stakes, formato de cuotas, comportamiento de la escalera, sonidos y atajos de teclado: todo está detrás de este botón.',
    },
    account: {
      eyebrow: 'Tu cuenta',
      title: 'Saldo y exposición',
      body: 'Tu saldo de Betfair y la exposición abierta están aquí. El ojo oculta ambos cuando alguien mira tu pantalla.',
    },
    ladder: {
      eyebrow: 'Las escaleras',
      title: 'Opera en la escalera',
      body: 'Elige un deporte y abre un mercado para ver su escalera. Haz clic en un precio para poner una orden ahí.',
    },
  },
};

export default onboarding;
