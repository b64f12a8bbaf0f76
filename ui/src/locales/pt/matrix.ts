import type { Resources } from '../types';

const matrix: Resources = {
  conf: {
    tight: 'Spread do mercado apertado — a matriz está bem ancorada ao preço ao vivo',
    wide: 'Spread do mercado largo (mercado com pouca liquidez) — use a matriz com cautela',
    offModel: 'O preço é demasiado extremo para o modelo o reproduzir — matriz pouco fiável',
    none: 'Ainda sem leitura do spread',
  },
  flipServe: 'Trocar quem está a servir (se a Betfair o tiver invertido)',
  preLive: 'Último preço negociado antes de o jogo passar a ao vivo',
  showBoth: 'Mostrar ambos os jogadores',
  showOnly: 'Mostrar apenas este jogador',
  centreLadder: 'Centrar a escada nesta odd',
  gridToggle: 'Trocar o jogador cujos preços a grelha mostra',
  cellTiebreak: 'tie-break',
  cellSetDecided: 'set decidido aqui',
  cellImpossible: 'impossível',
  helpLabel: 'O que significa isto?',
  notReady: {
    score: 'À espera do resultado ao vivo…',
    prices: 'À espera dos preços do mercado…',
    pricesHint: 'O mercado está ao vivo, mas de momento não tem preço.',
    notStarted: 'O jogo ainda não começou',
    notStartedHint: 'A grelha acende-se no momento em que o jogo passa a ao vivo.',
    finished: 'Este jogo terminou',
    finishedHint: 'Não há grelha ao vivo depois de o mercado fechar.',
  },
  formatHelp:
    'Cada célula é o preço a que o mercado Match Odds negociaria se o set chegasse a esse resultado de jogos. Verde significa que o jogador em causa ganha esse jogo ou set, vermelho que o perde. A linha inferior mostra a variação face ao preço atual em ticks e em percentagem. O indicador mostra quão bem o modelo se ajusta ao spread ao vivo.',
};

export default matrix;
