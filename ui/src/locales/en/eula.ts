import type { Resources } from '../types';

const eula: Resources = {
  title: 'Kelvarin Conditions of Use',
  whyFirstRun: 'Please read the agreement below and accept it to start using Kelvarin.',
  whyUpdated: 'We have updated our terms. Please read them and accept to continue.',
  scrollHint: 'Scroll to the end to accept',
  readHint: 'Thanks for reading. You can accept now.',
  decline: 'Decline and quit',
  accept: 'I accept',
};

export default eula;
