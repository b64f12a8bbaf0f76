export function CountBadge({ count }: { count: number }) {
  if (!(count > 0)) return null;
  return (
    <span data-testid="count-badge" className="rounded px-1 text-[10px] font-bold text-black" style={{ backgroundColor: '#C29204' }}>
      {count}
    </span>
  );
}

export function SectionHeader({ label, count }: { label: string; count: number }) {
  return (
    <div className="flex items-center gap-1 px-1 py-0.5 text-[10px] font-semibold uppercase opacity-80">
      <span>{label}</span>
      <CountBadge count={count} />
    </div>
  );
}
