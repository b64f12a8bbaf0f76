import { useEffect } from 'react';
import { useUserSettings, type UserSettingsValue } from '../../storage';

export interface SettingsTestHook {
  readonly settings: () => UserSettingsValue['settings'];
  readonly updateSettings: UserSettingsValue['updateSettings'];
}

/** Hands this window's settings provider to a WebDriver test; renders nothing. */
export function SettingsHook() {
  const value = useUserSettings();
  useEffect(() => {
    window.__KELVARIN_TEST__ = {
      ...window.__KELVARIN_TEST__,
      settings: { settings: () => value.settings, updateSettings: value.updateSettings },
    };
  }, [value]);
  return null;
}
