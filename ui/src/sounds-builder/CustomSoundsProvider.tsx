import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { currentWindowLabel, emit, listen } from '../utils';
import { heldListener } from '../shell';
import {
  addCustomSoundFile, CUSTOM_SOUNDS_CHANGED, CustomSoundError, deleteCustomSound, listCustomSounds, type CustomSound,
} from './customSounds';

export interface CustomSoundsValue {
  readonly sounds: readonly CustomSound[];
  readonly add: (file: File) => Promise<CustomSound>;
  readonly remove: (id: string) => Promise<void>;
  readonly refresh: () => Promise<void>;
}

const NONE: CustomSoundsValue = Object.freeze({
  sounds: Object.freeze([]) as readonly CustomSound[],
  add: () => Promise.reject(new CustomSoundError('errorStorage')),
  remove: () => Promise.resolve(),
  refresh: () => Promise.resolve(),
});

export const CustomSoundsContext = createContext<CustomSoundsValue | null>(null);

/** The user's stored sounds, the same in every open window. */
export function CustomSoundsProvider({ children }: { children: ReactNode }) {
  const [sounds, setSounds] = useState<readonly CustomSound[]>([]);
  const ownLabel = useRef(currentWindowLabel() ?? '');
  const mounted = useRef(true);

  const refresh = useCallback(async () => {
    const listed = await listCustomSounds();
    if (mounted.current) setSounds(listed);
  }, []);
  const announce = useCallback(
    () => emit(CUSTOM_SOUNDS_CHANGED, { sourceWindow: ownLabel.current }).catch(() => undefined),
    [],
  );

  useEffect(() => {
    mounted.current = true;
    void refresh();
    // The shell names the sending window; a window's own announcement is already in its list.
    const stop = heldListener(
      listen(CUSTOM_SOUNDS_CHANGED, (event) => {
        if (event.source === ownLabel.current) return;
        void refresh();
      }),
    );
    return () => {
      mounted.current = false;
      stop();
    };
  }, [refresh]);

  const add = useCallback(
    async (file: File) => {
      const added = await addCustomSoundFile(file);
      await refresh();
      await announce();
      return added;
    },
    [refresh, announce],
  );
  const remove = useCallback(
    async (id: string) => {
      await deleteCustomSound(id);
      await refresh();
      await announce();
    },
    [refresh, announce],
  );

  const value = useMemo(() => ({ sounds, add, remove, refresh }), [sounds, add, remove, refresh]);
  return <CustomSoundsContext.Provider value={value}>{children}</CustomSoundsContext.Provider>;
}

/** The stored sounds and their changes; outside a provider an empty list and changes that do nothing. */
export function useCustomSounds(): CustomSoundsValue {
  return useContext(CustomSoundsContext) ?? NONE;
}
