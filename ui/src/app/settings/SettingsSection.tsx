import type { ReactNode } from 'react';

/** A titled block of settings rows. */
export function SettingsSection({ title, subtitle, children, testId }: { title: ReactNode; subtitle?: ReactNode; children: ReactNode; testId?: string }) {
  return (
    <section className="flex flex-col gap-2" data-testid={testId}>
      <div>
        <h3 className="text-[length:var(--qx-f-chrome)] font-semibold text-[var(--qx-t1)]">{title}</h3>
        {subtitle ? <p className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">{subtitle}</p> : null}
      </div>
      {children}
    </section>
  );
}
