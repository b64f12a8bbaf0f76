import { toast } from 'react-toastify';
import { KeyCapture, SettingRow } from '../../kit';
import { useTranslator } from '../../locales';
import { acceptShortcutKey, clearDuplicateShortcutKey, SHORTCUT_KEY_RULE } from '../../sounds-builder';
import { useUserSettings } from '../../storage';
import { readSetting } from './settingsValue';

/** One key per stake position and one for the custom stake field, each bound once across all shortcuts. */
export function StakeHotkeyEditor() {
  const t = useTranslator();
  const { settings, updateSettings } = useUserSettings();
  const keys = readSetting(settings, 'shortcuts.stakeHotkeys.keys');
  const on = readSetting(settings, 'shortcuts.stakeHotkeys.on') === true;
  const store = (path: string) => (pressed: string) => {
    const key = acceptShortcutKey(pressed);
    if (!key) {
      toast.error(SHORTCUT_KEY_RULE);
      return false;
    }
    clearDuplicateShortcutKey(settings, updateSettings, key);
    updateSettings(path, key);
    return true;
  };
  const row = (label: string, path: string, testId: string) => {
    const value = readSetting(settings, path);
    return (
      <SettingRow
        key={testId}
        label={label}
        testId={`${testId}-row`}
        control={
          <KeyCapture
            value={typeof value === 'string' ? value : null}
            onCapture={store(path)}
            onClear={() => updateSettings(path, null)}
            testId={testId}
            label={label}
          />
        }
      />
    );
  };
  return (
    <div className={['flex flex-col gap-2', on ? '' : 'opacity-50'].join(' ')} data-testid="stake-hotkeys">
      {(Array.isArray(keys) ? keys : []).map((_, index) =>
        row(`${t('shared.stake')} ${index + 1}`, `shortcuts.stakeHotkeys.keys[${index}]`, `stake-hotkey-${index}`),
      )}
      {row(t('settings.selectDynamicStakeField'), 'shortcuts.stakeHotkeys.selectDynamicStakeKey', 'stake-hotkey-dynamic')}
    </div>
  );
}
