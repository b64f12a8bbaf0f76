import { useEffect, useRef, useState, type ReactNode } from 'react';
import { IoCheckmark, IoChevronDown } from 'react-icons/io5';

export interface SelectOption<V = unknown> {
  value: V;
  label?: ReactNode;
  /** A caption between groups; not selectable. */
  header?: boolean;
  /** A separated entry that does something instead of being chosen. */
  action?: boolean;
}

export interface SettingSelectProps<V> {
  label?: ReactNode;
  value: V;
  options: readonly SelectOption<V>[];
  onChange: (value: V) => void;
  optionLabel?: (option: SelectOption<V>) => ReactNode;
  /** What the button shows when no option has the value. */
  shownLabel?: ReactNode;
  testId?: string;
  borderColour?: string;
  badge?: ReactNode;
  compact?: boolean;
}

/** A button that opens its options below it; a click outside closes them. */
export function SettingSelect<V>({
  label, value, options, onChange, optionLabel, shownLabel, testId, borderColour, badge, compact,
}: SettingSelectProps<V>) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const labelOf = (option: SelectOption<V>) => (optionLabel ? optionLabel(option) : option.label ?? String(option.value));
  const chosen = options.find((option) => !option.header && !option.action && Object.is(option.value, value));

  useEffect(() => {
    if (!open) return undefined;
    const close = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', close);
    return () => document.removeEventListener('mousedown', close);
  }, [open]);

  return (
    <div className={compact ? 'relative' : 'relative flex flex-col gap-1'} ref={box}>
      {label ? <span className="text-[length:var(--qx-f-micro)] font-medium text-[var(--qx-t3)]">{label}</span> : null}
      <button
        type="button"
        className="qx-btn qx-btn--md flex w-full min-w-[120px] items-center justify-between gap-2"
        style={borderColour ? { borderColor: borderColour } : undefined}
        aria-haspopup="listbox"
        aria-expanded={open}
        data-testid={testId}
        onClick={(event) => {
          event.stopPropagation();
          setOpen((current) => !current);
        }}
      >
        <span className="truncate">{chosen ? labelOf(chosen) : shownLabel}</span>
        {badge}
        <IoChevronDown aria-hidden />
      </button>
      {open ? (
        <ul
          role="listbox"
          className="custom-scrollbar absolute left-0 top-full z-20 mt-1 max-h-[260px] min-w-full overflow-auto rounded-[var(--qx-r-srf)] border border-[var(--qx-line-ctl)] bg-[var(--qx-s2)] py-1 shadow-lg"
          data-testid={testId ? `${testId}-options` : undefined}
        >
          {options.map((option, index) => {
            if (option.header) {
              return (
                <li key={`h${index}`} role="presentation" className="px-3 pb-0.5 pt-1.5 text-[length:var(--qx-f-micro)] font-semibold uppercase tracking-wide text-[var(--qx-t3)]">
                  {labelOf(option)}
                </li>
              );
            }
            const selected = option === chosen;
            return (
              <li
                key={`o${index}`}
                role="option"
                aria-selected={selected}
                data-testid={testId ? `${testId}-option-${String(option.value)}` : undefined}
                className={[
                  'flex cursor-pointer items-center gap-2 whitespace-nowrap px-3 py-1 hover:bg-[var(--qx-s3)]',
                  option.action ? 'mt-1 border-t border-[var(--qx-line)] pt-1.5 text-[var(--qx-acc-text)]' : 'text-[var(--qx-t1)]',
                  selected ? 'bg-[var(--qx-acc-wash)] font-semibold' : '',
                ].join(' ')}
                onClick={(event) => {
                  event.stopPropagation();
                  setOpen(false);
                  onChange(option.value);
                }}
              >
                <span className="flex-1">{labelOf(option)}</span>
                {selected ? <IoCheckmark aria-hidden /> : null}
              </li>
            );
          })}
        </ul>
      ) : null}
    </div>
  );
}
