import type { Resources } from '../types';

const loadingMessages: Resources = {
  loadingMessages: [
    'A aquecer as escadas...',
    'A contar os ticks...',
    'A polir as odds...',
    'A alimentar o worker do mercado...',
    'A pedir com jeitinho à exchange...',
    'A alinhar os participantes...',
    'A ver o estado da pista...',
    'A afiar os lápis...',
    'A fazer os alongamentos...',
    'A preparar um bule fresco de preços...',
    'A sintonizar o stream...',
    'A tirar o pó ao livro de formas...',
    'A carregar as boxes de partida...',
    'A acertar as contas...',
    'A pesar o dinheiro...',
    'A acordar o bookmaker...',
    'A calibrar o cronómetro...',
    'A reunir os favoritos...',
    'A espreitar o paddock...',
    'A contar os cêntimos duas vezes...',
    'A olear a alavanca do cash-out...',
    'A baralhar o livro de ordens...',
    'Na fila, educadamente, por um preço...',
    'A ver o photo finish...',
    'Quase lá, mantenha a calma...',
  ],
};

export default loadingMessages;
