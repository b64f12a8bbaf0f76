// The page's entry: a stored first frame, where one holds, is drawn and painted before the app's
// scripts are fetched and compiled.
import './index.css';
import { showFirstFrame } from './app/boot/firstFrameStart';

void showFirstFrame()
  .catch((error: unknown) => console.error('first frame not shown', error))
  .then(() => import('./main'));
