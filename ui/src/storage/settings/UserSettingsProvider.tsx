import { createContext, useCallback, useContext, useEffect, useMemo, type ReactNode } from 'react';
import { setErrorToastsMuted } from '../../utils';
import { useStorage } from '../page';
import { defaultSettings, type Settings } from './defaultSettings';
import { isPlainObject, mergeOverDefaults, type Tree } from './mergeOverDefaults';
import { normaliseSettings } from './normaliseSettings';
import { applyCssVariables, blocksMarketErrors, isDarkMode, settingsCssVariables } from './settingsEffects';
import { applySettingsUpdates, getPath, setPath, type SettingsUpdate } from './settingsPath';

export interface UserSettingsValue {
  readonly settings: Settings;
  readonly updateSettings: (path: string, value?: unknown, toggle?: boolean) => void;
  readonly updateMultipleSettings: (updates: unknown) => void;
}

export const UserSettingsContext = createContext<UserSettingsValue | null>(null);

export const SETTINGS_KEY = 'settings';

const DEFAULTS = defaultSettings as unknown as Tree;
const merged = (stored: unknown): Tree => mergeOverDefaults(DEFAULTS, stored);

export function UserSettingsProvider({ children }: { children: ReactNode }) {
  const [stored, setStored] = useStorage<unknown>(SETTINGS_KEY, () => structuredClone(DEFAULTS));
  const settings = useMemo(() => merged(stored), [stored]);

  useEffect(() => {
    setStored((current: unknown) => {
      const { tree, changed } = normaliseSettings(current);
      return changed ? tree : current;
    });
  }, [setStored]);

  useEffect(() => {
    const root = document.documentElement;
    root.classList.toggle('dark', isDarkMode(settings));
    applyCssVariables(root, settingsCssVariables(settings));
    setErrorToastsMuted(blocksMarketErrors(settings));
  }, [settings]);

  const updateSettings = useCallback(
    (path: string, value?: unknown, toggle = false) =>
      setStored((current: unknown) => {
        const tree = merged(current);
        return setPath(tree, path, toggle ? !getPath(tree, path) : value);
      }),
    [setStored],
  );
  const updateMultipleSettings = useCallback(
    (updates: unknown) => {
      if (!Array.isArray(updates) || updates.length === 0) return;
      setStored((current: unknown) => applySettingsUpdates(merged(current), updates.filter(isPlainObject) as unknown as SettingsUpdate[]));
    },
    [setStored],
  );

  const value = useMemo(
    () => ({ settings: settings as unknown as Settings, updateSettings, updateMultipleSettings }),
    [settings, updateSettings, updateMultipleSettings],
  );
  return <UserSettingsContext.Provider value={value}>{children}</UserSettingsContext.Provider>;
}

export function useUserSettings(): UserSettingsValue {
  const value = useContext(UserSettingsContext);
  if (!value) throw new Error('useUserSettings must be used within a UserSettingsProvider');
  return value;
}
