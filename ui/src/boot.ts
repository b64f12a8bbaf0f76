// The page's entry: a stored first frame, where one holds, is drawn and painted before the app's
// scripts are fetched and compiled.
import './index.css';
import { showFirstFrame, takeOverFirstFrame } from './app/boot/firstFrameStart';
import { retryImport } from './app/lazy/retryImport';

void showFirstFrame()
  .catch((error: unknown) => console.error('first frame not shown', error))
  .then(() => retryImport(() => import('./main')))
  .catch((error: unknown) => {
    // Without the app, a stand-in would look like a window that no longer answers.
    takeOverFirstFrame();
    console.error('the app did not load', error);
  });
