import type { IconComponent } from '../../kit';
import { SettingSwitch } from '../../kit';
import { useTranslator } from '../../locales';
import { useUserSettings } from '../../storage';
import { readSetting } from './settingsValue';

/** The card at the top of a tab that turns the whole tab on or off. */
export function MasterCard({ label, subtitle, path, testId, icon: Icon }: { label: string; subtitle?: string; path: string; testId: string; icon: IconComponent }) {
  const t = useTranslator();
  const { settings, updateSettings } = useUserSettings();
  const on = readSetting(settings, path) === true;
  return (
    <div
      className={[
        'flex cursor-pointer items-center gap-3 rounded-[var(--qx-r-srf)] border px-4 py-3',
        on ? 'border-[var(--qx-acc-line)] bg-[var(--qx-acc-wash)]' : 'border-[var(--qx-line)] bg-[var(--qx-s1)]',
      ].join(' ')}
      onClick={() => updateSettings(path, !on)}
      data-testid={`${testId}-card`}
    >
      <Icon size={20} aria-hidden />
      <div className="flex-1">
        <div className="font-semibold text-[var(--qx-t1)]">{t(label)}</div>
        {subtitle ? <div className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">{t(subtitle)}</div> : null}
      </div>
      <SettingSwitch on={on} onChange={(next) => updateSettings(path, next)} testId={testId} label={t(label)} />
    </div>
  );
}
