import type { Resources } from '../types';

const onboarding: Resources = {
  setup: {
    kicker: 'Configurar o Kelvarin',
    stepOf: 'Passo {{current}} de {{total}}',
    seconds: 'Cerca de um minuto',
    preparing: 'A preparar a configuração…',
    ready: 'Pronto',
    back: 'Voltar',
    skip: 'Saltar',
    skipSetup: 'Saltar configuração',
    continue: 'Continuar',
    footnote: 'Cada escolha é guardada no momento. Depois, o aspeto da escada fica no Ladder Builder e o resto nas Definições.',
    preview: 'A sua escada',
    previewHint: 'Atualiza à medida que escolhe',
  },
  theme: {
    eyebrow: 'Tema',
    title: 'Escolha o seu visual',
    subtitle: 'Um tema colore a escada e a aplicação à volta dela. Aplica-se de imediato, por isso experimente alguns.',
  },
  trading: {
    eyebrow: 'Estilo de trading',
    title: 'Como faz trading?',
    subtitle: 'Duas escolas de escada. Esta decide o que acontece ao clicar num preço, por isso é a escolha que mexe com dinheiro.',
    defaultBadge: 'Predefinido',
    advancedBadge: 'Avançado',
    joinTitle: 'Entrar na fila',
    joinBody:
      'Clicar no volume de um preço coloca a sua ordem na fila ao lado dele, à espera de ser correspondida. CONTRA fica à esquerda do preço, A FAVOR à direita.',
    takeTitle: 'Aceitar o preço',
    takeBody:
      'Clicar nesse mesmo volume aceita-o — correspondido já, ao preço mostrado. A FAVOR passa para a esquerda do preço e as duas cores trocam.',
    note: 'O Ladder Builder tem o mesmo interruptor, em Visual, como “A favor a vermelho, Contra a azul”. Mude-o entre trades, nunca durante um.',
  },
  columns: {
    eyebrow: 'Colunas',
    title: 'Ordem das colunas',
    subtitle: 'Arraste uma coluna para a mover, ou use as setas. Aplica-se a todas as escadas que abrir.',
    historyHint: 'O histórico é a fita de negociação — uma marca por cada movimento de preço. Oculte-o se preferir ganhar largura.',
  },
  colours: {
    eyebrow: 'Cores',
    title: 'Cores A favor e Contra',
    subtitle:
      'Mantenha as cores do seu visual ou escolha as suas. As células sem volume, mais claras, derivam da cor que escolher.',
    presetTitle: 'Cores do tema',
    presetBody: 'Usar as cores a favor e contra do visual que escolheu.',
    customTitle: 'As minhas cores',
    customBody: 'Escolher exatamente as cores a favor e contra.',
  },
  stakes: {
    eyebrow: 'Valores predefinidos',
    title: 'Os seus botões de stake',
    subtitle:
      'As stakes de um toque em todas as escadas. Edite um valor com o lápis, remova-o com a cruz e adicione outro com o mais.',
    firstIsDefault: 'O primeiro botão é a stake com que um mercado abre.',
    limit: 'Até {{max}} botões.',
  },
  done: {
    body: 'Pode alterar qualquer uma destas escolhas mais tarde nas Definições ou no Ladder Builder.',
    recap: 'As suas escolhas',
    change: 'Alterar',
    readyTitle: 'Está tudo pronto',
    readyBody: 'O Kelvarin está configurado à sua maneira. Abra um mercado para ver a sua escada.',
    start: 'Começar o trading',
  },
  tour: {
    stepOf: 'Visita {{current}} de {{total}}',
    skip: 'Saltar',
    next: 'Seguinte',
    done: 'Concluir',
    settings: {
      eyebrow: 'Definições',
      title: 'Personalize',
      body: 'Stakes, formato das odds, comportamento da escada, sons e atalhos de teclado estão todos atrás deste botão.',
    },
    account: {
      eyebrow: 'A sua conta',
      title: 'Saldo e exposição',
      body: 'O seu saldo Betfair e a exposição em aberto ficam aqui. O olho esconde ambos quando alguém está a ver o seu ecrã.',
    },
    ladder: {
      eyebrow: 'As escadas',
      title: 'Faça trading na escada',
      body: 'Escolha um desporto e abra um mercado para ver a sua escada. Clique num preço para lá colocar uma ordem.',
    },
  },
};

export default onboarding;
