import type { ReactNode } from 'react';
import type { IconComponent } from '../Button';
import { SettingRow } from './SettingRow';
import { SettingSwitch } from './SettingSwitch';

export interface SwitchRowProps {
  label: ReactNode;
  description?: ReactNode;
  icon?: IconComponent;
  onIcon?: IconComponent;
  offIcon?: IconComponent;
  value: boolean;
  onChange: (value: boolean) => void;
  testId?: string;
  /** The switch shows the negation of the stored value. */
  invert?: boolean;
}

/** A full-width row whose click, or its switch, stores the negation of the value. */
export function SwitchRow({ label, description, icon, onIcon, offIcon, value, onChange, testId, invert }: SwitchRowProps) {
  const shown = invert ? !value : value;
  const flip = () => onChange(!value);
  return (
    <SettingRow
      label={label}
      description={description}
      icon={(shown ? onIcon : offIcon) ?? icon}
      active={shown}
      onClick={flip}
      control={<SettingSwitch on={shown} onChange={flip} testId={testId} />}
      testId={testId ? `${testId}-row` : undefined}
    />
  );
}
