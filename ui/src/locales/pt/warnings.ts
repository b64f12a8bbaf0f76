import type { Resources } from '../types';

const warnings: Resources = {
  closeMarketTitle: 'Fechar este mercado?',
  closeMarketText: 'Este mercado tem janelas abertas ou apostas pendentes. Fechá-lo fecha as suas janelas e cancela as apostas pendentes.',
  closeMarketConfirm: 'Fechar mercado',
  replaceMarketTitle: 'Tem a certeza de que quer substituir este mercado?',
  replaceMarketText: 'Fechar este mercado cancela todas as apostas pendentes nele.',
  replaceMarketConfirm: 'Substituir mercados',
  youAreOffline: 'Está sem ligação. Os preços e as apostas serão atualizados quando a ligação voltar.',
  logoutTitle: 'Tem a certeza de que quer terminar a sessão?',
  logoutDescription: 'As janelas abertas serão fechadas. As apostas não correspondidas ficam na Betfair.',
  logoutConfirm: 'Terminar sessão',
  closeWithPositionTitle: 'Ainda tem uma posição neste mercado',
  closeWithBetsTitle: 'Ainda tem apostas não correspondidas',
  closeWithTriggersTitle: 'Ainda tem triggers ativos',
  closeWithTriggersText_one: 'Há {{count}} trigger ativo neste mercado. Fechar a janela vai pará-lo.',
  closeWithTriggersText_other: 'Há {{count}} triggers ativos neste mercado. Fechar a janela vai pará-los.',
  closeWithPositionText: 'A sua exposição neste mercado é {{exposure}}. Fechar a janela não fecha a sua posição.',
  closeWithBetsText_one: 'Tem {{count}} aposta não correspondida neste mercado. Ela fica na Betfair depois de fechar a janela.',
  closeWithBetsText_other: 'Tem {{count}} apostas não correspondidas neste mercado. Ficam na Betfair depois de fechar a janela.',
  closeWithBothText_one:
    'A sua exposição neste mercado é {{exposure}} e tem {{count}} aposta não correspondida. Fechar a janela não fecha a sua posição.',
  closeWithBothText_other:
    'A sua exposição neste mercado é {{exposure}} e tem {{count}} apostas não correspondidas. Fechar a janela não fecha a sua posição.',
  closeWithPositionCancel: 'Manter aberta',
  closeWithPositionConfirm: 'Fechar mesmo assim',
  closeWithPositionDontShowAgain: 'Não voltar a mostrar',
};

export default warnings;
