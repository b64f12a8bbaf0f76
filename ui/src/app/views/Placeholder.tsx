import { useAppProperties } from '../providers/AppProperties';

/** Stands in for a view that its own feature will bring; says which view this window routed to. */
export function Placeholder({ view }: { view: string }) {
  const { currentVersion } = useAppProperties();
  return (
    <main data-testid={`view-${view}`} className="flex h-full flex-col items-center justify-center gap-2 bg-[var(--qx-s1)]">
      <h1 className="text-5xl font-semibold tracking-wide">Kelvarin</h1>
      <p data-testid="app-version" className="qx-num h-5 text-[var(--qx-t3)]">
        {currentVersion ?? ''}
      </p>
    </main>
  );
}
