import { AppRoot, startPage } from './app';
import { mount } from './mount';

void startPage(() => mount(<AppRoot />));
