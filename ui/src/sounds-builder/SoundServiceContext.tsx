import { createContext, useContext } from 'react';
import type { SoundService } from './soundService';

/** The window's sound service for the views that preview sounds; null where none is given. */
export const SoundServiceContext = createContext<SoundService | null>(null);

export function useSoundService(): SoundService | null {
  return useContext(SoundServiceContext);
}
