import type { ChangeEventHandler } from 'react';
import { useTranslator } from '../locales';

export const CHECKBOX_CLASS = 'h-3.5 w-3.5 shrink-0 cursor-pointer accent-[var(--qx-acc)]';

export interface CheckboxRowProps {
  label: string;
  onChange?: ChangeEventHandler<HTMLInputElement>;
  name: string;
  value?: boolean;
  className?: string;
  disabled?: boolean;
  dark?: boolean;
  dataTestId?: string;
}

export function CheckboxRow({ label, onChange, name, value = false, className = CHECKBOX_CLASS, disabled, dark, dataTestId }: CheckboxRowProps) {
  const t = useTranslator();
  const labelClasses = [
    'cursor-pointer text-[length:var(--qx-f-base)]',
    dark ? 'text-[var(--qx-t1)]' : 'text-primary-900',
    disabled ? 'line-through' : '',
    value ? 'font-bold' : '',
  ].filter(Boolean).join(' ');
  return (
    <div className="flex items-center gap-2">
      <input
        type="checkbox" id={name} name={name} checked={value} onChange={onChange} disabled={disabled}
        className={className} data-testid={dataTestId}
      />
      <label htmlFor={name} className={labelClasses}>{t(label)}</label>
    </div>
  );
}
