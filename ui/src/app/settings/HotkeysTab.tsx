import { IoKeypad } from 'react-icons/io5';
import { useTranslator } from '../../locales';
import { SHORTCUT_SECTIONS, ShortcutRow } from '../../sounds-builder';
import { MasterCard } from './MasterCard';
import { PathSwitchRow } from './PathSwitchRow';
import { SettingsSection } from './SettingsSection';
import { StakeHotkeyEditor } from './StakeHotkeyEditor';

/** The hot-keys tab: the master switch, the shortcut rows by section and the stake hot-keys. */
export function HotkeysTab() {
  const t = useTranslator();
  return (
    <div className="flex flex-col gap-4" data-testid="settings-hot-keys-tab">
      <MasterCard label="settings.shortcutsActive" subtitle="settings.hotkeysMasterSubtitle" path="shortcuts.active" testId="shortcutsActive" icon={IoKeypad} />
      {SHORTCUT_SECTIONS.map((section) => (
        <SettingsSection key={section.title} title={t(section.title)}>
          {section.entries.map((entry) => (
            <ShortcutRow key={entry} label={`settings.${entry}`} path={`shortcuts.${entry}`} testId={entry} />
          ))}
          {section.entries.includes('callTrade') ? (
            <p className="text-[length:var(--qx-f-micro)] text-[var(--qx-warn-text)]" data-testid="callTradeWarning">
              {t('settings.callTradeWarning')}
            </p>
          ) : null}
        </SettingsSection>
      ))}
      <SettingsSection title={t('settings.stakeSelectionSection')} subtitle={t('settings.stakeSelectionSubtitle')}>
        <PathSwitchRow label="settings.stakeHotkeysActive" path="shortcuts.stakeHotkeys.on" testId="stakeHotkeysActive" />
        <StakeHotkeyEditor />
      </SettingsSection>
    </div>
  );
}
