export interface SettingSwitchProps {
  on: boolean;
  onChange: (on: boolean) => void;
  testId?: string;
  label?: string;
  disabled?: boolean;
}

/** An on/off switch. */
export function SettingSwitch({ on, onChange, testId, label, disabled }: SettingSwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      disabled={disabled}
      data-testid={testId}
      onClick={(event) => {
        event.stopPropagation();
        onChange(!on);
      }}
      className={[
        'relative inline-flex h-[18px] w-[32px] shrink-0 items-center rounded-full border transition-colors disabled:opacity-40',
        on ? 'border-[var(--qx-acc)] bg-[var(--qx-acc)]' : 'border-[var(--qx-line-ctl)] bg-[var(--qx-s3)]',
      ].join(' ')}
    >
      <span
        aria-hidden
        className={['inline-block h-[12px] w-[12px] rounded-full bg-white shadow transition-transform', on ? 'translate-x-[16px]' : 'translate-x-[2px]'].join(' ')}
      />
    </button>
  );
}
