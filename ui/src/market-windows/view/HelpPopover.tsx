import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { helpParts } from './helperModel';

const PANEL_WIDTH = 288;
const EDGE = 6;

/** A round "?" button with a floating explanation: the first line is its title. */
export function HelpPopover({ text, label = 'Help', themed }: { text: string; label?: string; themed?: { background: string; color: string } }) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState({ left: 0, top: 0 });

  useLayoutEffect(() => {
    if (!open || !button.current) return;
    const box = button.current.getBoundingClientRect();
    const left = Math.min(Math.max(EDGE, box.right - PANEL_WIDTH), window.innerWidth - PANEL_WIDTH - EDGE);
    setPlace({ left, top: box.bottom + 4 });
  }, [open]);

  useEffect(() => {
    if (!open) return undefined;
    const close = () => setOpen(false);
    const press = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!button.current?.contains(target) && !panel.current?.contains(target)) close();
    };
    const key = (event: KeyboardEvent) => event.key === 'Escape' && close();
    window.addEventListener('mousedown', press);
    window.addEventListener('keydown', key);
    window.addEventListener('scroll', close, true);
    window.addEventListener('resize', close);
    return () => {
      window.removeEventListener('mousedown', press);
      window.removeEventListener('keydown', key);
      window.removeEventListener('scroll', close, true);
      window.removeEventListener('resize', close);
    };
  }, [open]);

  const { title, body } = helpParts(text);
  return (
    <>
      <button
        ref={button}
        type="button"
        aria-label={label}
        title={label}
        className="flex h-4 w-4 items-center justify-center rounded-full border border-[var(--qx-line)] text-[10px] text-[var(--qx-t2)]"
        onClick={() => setOpen((shown) => !shown)}
      >
        ?
      </button>
      {open
        ? createPortal(
            <div
              ref={panel}
              role="dialog"
              className="fixed z-[10000] rounded-md p-2 text-[12px] shadow-lg"
              style={{ width: PANEL_WIDTH, ...place, background: themed?.background ?? '#111827', color: themed?.color ?? '#f3f4f6' }}
            >
              <p className="font-bold">{title}</p>
              {body ? <p className="whitespace-pre-line">{body}</p> : null}
            </div>,
            document.body,
          )
        : null}
    </>
  );
}
