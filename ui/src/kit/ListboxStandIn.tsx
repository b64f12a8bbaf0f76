import { useEffect, type ReactNode, type RefObject } from 'react';

export interface ListboxStandInProps {
  /** The classes of the element the listbox's button sits in. */
  readonly frameClassName: string;
  readonly buttonClassName: string;
  /** Set when the stand-in is pressed, for the listbox to open when it comes. */
  readonly pressed: { current: boolean };
  /** The button's accessible name where its face alone does not give it. */
  readonly label?: string;
  readonly children: ReactNode;
}

/**
 * A closed listbox drawn before the listbox library has come: the same frame and button, so the
 * window's first frame does not wait for that library's code. A press is kept, not lost.
 */
export function ListboxStandIn({ frameClassName, buttonClassName, pressed, label, children }: ListboxStandInProps) {
  return (
    <div className={frameClassName}>
      <button
        type="button"
        aria-haspopup="listbox"
        aria-expanded={false}
        aria-label={label}
        className={buttonClassName}
        onClick={() => { pressed.current = true; }}
      >
        {children}
      </button>
    </div>
  );
}

/** Opens the listbox, once, if its stand-in was pressed before it came. */
export function useOpenIfPressedEarly(pressed: { current: boolean }, button: RefObject<HTMLButtonElement | null>): void {
  useEffect(() => {
    if (!pressed.current) return;
    pressed.current = false;
    button.current?.focus();
    button.current?.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
  }, [pressed, button]);
}
