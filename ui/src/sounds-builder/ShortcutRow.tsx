import { useEffect, useRef, useState } from 'react';
import { toast } from 'react-toastify';
import { SettingRow, SettingSwitch } from '../kit';
import { useTranslator } from '../locales';
import { useUserSettings } from '../storage';
import { acceptShortcutKey, clearDuplicateShortcutKey, SHORTCUT_KEY_RULE, shortcutKeyLabel } from './shortcutKeys';

export interface ShortcutRowProps {
  label: string;
  path: string;
  testId: string;
  disabled?: boolean;
}

function readPath(settings: unknown, path: string): unknown {
  return path.split('.').reduce<unknown>((node, part) => (node && typeof node === 'object' ? (node as Record<string, unknown>)[part] : undefined), settings);
}

/** One shortcut: its key, captured from the next key press, and its switch. */
export function ShortcutRow({ label, path, testId, disabled }: ShortcutRowProps) {
  const t = useTranslator();
  const { settings, updateSettings } = useUserSettings();
  const [capturing, setCapturing] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const entry = readPath(settings, path) as { on?: unknown; key?: unknown } | undefined;
  const settingsRef = useRef(settings);
  settingsRef.current = settings;

  useEffect(() => {
    if (!capturing) return undefined;
    const onKey = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopPropagation();
      if (event.key === 'Escape') {
        setCapturing(false);
        return;
      }
      const key = acceptShortcutKey(event.key);
      if (!key) {
        toast.error(SHORTCUT_KEY_RULE);
        return;
      }
      clearDuplicateShortcutKey(settingsRef.current, updateSettings, key);
      updateSettings(`${path}.key`, key);
      setCapturing(false);
    };
    const onPointer = (event: MouseEvent) => {
      if (!button.current?.contains(event.target as Node)) setCapturing(false);
    };
    window.addEventListener('keydown', onKey, true);
    document.addEventListener('mousedown', onPointer, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      document.removeEventListener('mousedown', onPointer, true);
    };
  }, [capturing, path, updateSettings]);

  return (
    <SettingRow
      label={t(label)}
      testId={`${testId}-row`}
      active={entry?.on === true}
      control={
        <>
          <button
            ref={button}
            type="button"
            disabled={disabled}
            data-testid={testId}
            title={capturing ? t('settings.enterShortcutKey') : t('settings.clickToChange')}
            className={['qx-btn qx-btn--md min-w-[64px] font-semibold', capturing ? 'qx-btn--on' : ''].join(' ')}
            onClick={() => setCapturing(true)}
          >
            {capturing ? 'press…' : shortcutKeyLabel(entry?.key)}
          </button>
          <SettingSwitch
            on={entry?.on === true}
            disabled={disabled}
            label={t(label)}
            testId={`${testId}-toggle`}
            onChange={(on) => updateSettings(`${path}.on`, on)}
          />
        </>
      }
    />
  );
}
