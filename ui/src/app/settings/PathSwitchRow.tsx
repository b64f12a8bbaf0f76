import { SwitchRow, type IconComponent } from '../../kit';
import { useTranslator } from '../../locales';
import { useUserSettings } from '../../storage';
import { readSetting } from './settingsValue';

export interface PathSwitchRowProps {
  label: string;
  description?: string;
  path: string;
  icon?: IconComponent;
  testId?: string;
  invert?: boolean;
}

/** A switch row bound to one boolean of the settings tree. */
export function PathSwitchRow({ label, description, path, icon, testId, invert }: PathSwitchRowProps) {
  const t = useTranslator();
  const { settings, updateSettings } = useUserSettings();
  return (
    <SwitchRow
      label={t(label)}
      description={description ? t(description) : undefined}
      icon={icon}
      value={readSetting(settings, path) === true}
      onChange={(value) => updateSettings(path, value)}
      testId={testId ?? path.split('.').pop()}
      invert={invert}
    />
  );
}
