import { failableSizeStore } from '../testHooks/failableSizeStore';
import { sharedSizeStore } from './sizeStore';

/** The window sizes the boot restores: in a test build, a store whose reads a test can make fail. */
export const bootSizes = __KELVARIN_TEST_BUILD__ ? failableSizeStore(sharedSizeStore) : sharedSizeStore;
