import type { Resources } from '../types';

const eula: Resources = {
  title: 'Condições de Utilização do Kelvarin',
  whyFirstRun: 'Leia o acordo abaixo e aceite-o para começar a utilizar o Kelvarin.',
  whyUpdated: 'Atualizámos os nossos termos. Leia-os e aceite para continuar.',
  scrollHint: 'Desloque até ao fim para aceitar',
  readHint: 'Obrigado pela leitura. Já pode aceitar.',
  decline: 'Recusar e sair',
  accept: 'Aceito',
};

export default eula;
