import { useEffect, useRef, useState } from 'react';
import { IoClose, IoPencil } from 'react-icons/io5';

export interface KeyCaptureProps {
  value: string | null | undefined;
  /** Takes the pressed key (as the event names it); true when it was accepted and the field may close. */
  onCapture: (key: string) => boolean;
  onClear: () => void;
  testId?: string;
  label?: string;
}

/** A key field: the pencil opens it, the next accepted key press is stored, the cross clears it. */
export function KeyCapture({ value, onCapture, onClear, testId, label }: KeyCaptureProps) {
  const [editing, setEditing] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (editing) field.current?.focus();
  }, [editing]);
  return (
    <div className="flex items-center gap-1">
      <input
        ref={field}
        readOnly
        disabled={!editing}
        aria-label={label}
        data-testid={testId}
        value={value ? value.toUpperCase() : ''}
        placeholder={editing ? 'press…' : '—'}
        className="qx-input h-[var(--qx-h-md)] w-[64px] rounded-[var(--qx-r-ctl)] border border-[var(--qx-line-ctl)] bg-[var(--qx-s2)] text-center font-semibold uppercase text-[var(--qx-t1)] disabled:opacity-70"
        onBlur={() => setEditing(false)}
        onKeyDown={(event) => {
          event.preventDefault();
          event.stopPropagation();
          if (event.key === 'Escape') {
            setEditing(false);
            return;
          }
          if (onCapture(event.key)) setEditing(false);
        }}
      />
      <button type="button" className="qx-btn qx-btn--md qx-btn--icon" data-testid={testId ? `${testId}-edit` : undefined} onClick={() => setEditing(true)}>
        <IoPencil aria-hidden />
      </button>
      <button
        type="button"
        className="qx-btn qx-btn--md qx-btn--icon"
        title="Clear shortcut"
        disabled={!value}
        data-testid={testId ? `${testId}-clear` : undefined}
        onClick={onClear}
      >
        <IoClose aria-hidden />
      </button>
    </div>
  );
}
