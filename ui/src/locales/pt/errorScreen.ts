import type { Resources } from '../types';

const errorScreen: Resources = {
  title: 'Algo correu mal',
  subtitle:
    'O Kelvarin encontrou um erro inesperado. As suas apostas e definições estão seguras. Envie-nos o relatório para o corrigirmos depressa, ou recarregue para voltar ao trading.',
  noteLabel: 'O que estava a fazer quando falhou? (opcional, ajuda-nos muito)',
  notePlaceholder: 'ex.: cliquei em “Abrir mercado” numa corrida de cavalos e a aplicação bloqueou…',
  showDetails: 'Mostrar detalhes técnicos',
  hideDetails: 'Ocultar detalhes técnicos',
  reportOnDiscord: 'Reportar no Discord',
  reportHelp: 'Copia um relatório completo e abre o Discord — basta colá-lo em qualquer canal.',
  reportedHint: 'Relatório copiado. Cole-o no Discord e nós tratamos do resto.',
  copyReport: 'Copiar relatório',
  copied: 'Copiado!',
  reload: 'Recarregar o Kelvarin',
  tryAgain: 'Tentar novamente sem recarregar',
};

export default errorScreen;
