import type { ReactNode } from 'react';
import type { IconComponent } from '../Button';

export interface SettingRowProps {
  label: ReactNode;
  description?: ReactNode;
  icon?: IconComponent;
  active?: boolean;
  onClick?: () => void;
  control?: ReactNode;
  below?: ReactNode;
  testId?: string;
}

/** The frame of one settings row: icon, label and description on the left, its control on the right. */
export function SettingRow({ label, description, icon: Icon, active, onClick, control, below, testId }: SettingRowProps) {
  return (
    <div className="rounded-[var(--qx-r-srf)] border border-[var(--qx-line)] bg-[var(--qx-s1)]" data-active={active ? 'true' : undefined}>
      <div
        className={['flex min-h-[40px] items-center gap-3 px-3 py-2', onClick ? 'cursor-pointer hover:bg-[var(--qx-s2)]' : ''].join(' ')}
        onClick={onClick}
        data-testid={testId}
      >
        {Icon ? (
          <span className={active ? 'text-[var(--qx-acc-text)]' : 'text-[var(--qx-t3)]'}>
            <Icon size={16} aria-hidden />
          </span>
        ) : null}
        <div className="min-w-0 flex-1">
          <div className="truncate text-[length:var(--qx-f-base)] font-medium text-[var(--qx-t1)]">{label}</div>
          {description ? <div className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">{description}</div> : null}
        </div>
        {control ? (
          <div className="flex shrink-0 items-center gap-2" onClick={(event) => event.stopPropagation()}>
            {control}
          </div>
        ) : null}
      </div>
      {below ? (
        <div className="border-t border-[var(--qx-line)] px-3 py-2" data-testid={testId ? `${testId}-below` : undefined}>
          {below}
        </div>
      ) : null}
    </div>
  );
}
