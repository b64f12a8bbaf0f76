import { createLazyChunk } from '../lazy/createLazyChunk';

/** The settings dialog, fetched the first time it opens: the first frame never shows it. */
export const LazySettingsModal = createLazyChunk(
  () => import('./SettingsModal').then(({ SettingsModal }) => ({ default: SettingsModal })),
  { name: 'SettingsModal' },
);
