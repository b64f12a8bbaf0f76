import { useEffect } from 'react';
import { useModal } from '../../kit';
import { SettingsModal, type SettingsTab } from '../settings';

/** Test builds: lets a WebDriver test open the settings dialog the way the account bar's button does. */
export function SettingsModalHook() {
  const { openModal } = useModal();
  useEffect(() => {
    window.__KELVARIN_TEST__ = {
      ...window.__KELVARIN_TEST__,
      openSettings: (tab?: string) =>
        openModal({ Component: SettingsModal, componentProps: { initialTab: (tab ?? 'general') as SettingsTab } }),
    };
  }, [openModal]);
  return null;
}
