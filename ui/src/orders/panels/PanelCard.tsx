import { useState, type ReactNode } from 'react';

/** A titled card that folds away. */
export function PanelCard({ title, testId, children, aside }: { title: string; testId: string; children: ReactNode; aside?: ReactNode }) {
  const [open, setOpen] = useState(true);
  return (
    <section data-testid={testId} className="qx-panel flex min-h-0 flex-col overflow-hidden">
      <header className="flex items-center gap-1 px-2 py-1 text-xs font-semibold">
        <button type="button" className="flex flex-1 items-center gap-1 text-left" aria-expanded={open} onClick={() => setOpen(!open)}>
          <span aria-hidden>{open ? '▾' : '▸'}</span>
          {title}
        </button>
        {aside}
      </header>
      {open ? <div className="min-h-0 flex-1 overflow-auto px-1 pb-1">{children}</div> : null}
    </section>
  );
}
