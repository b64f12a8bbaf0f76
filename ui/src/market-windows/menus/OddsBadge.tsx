import { contrastTextColor } from '../../palette';
import { oddToPercentage } from '../../utils';

/** Red below 20 percent implied probability, yellow below 50, green above. */
export function oddsBadgeColour(price: number): string {
  const percent = oddToPercentage(price);
  return percent < 20 ? '#ef4444' : percent < 50 ? '#eab308' : '#4ade80';
}

export function OddsBadge({ price, className }: { price?: number | string | null; className?: string }) {
  const value = Number(price);
  if (price === null || price === undefined || price === '' || !Number.isFinite(value) || value <= 0) return null;
  const background = oddsBadgeColour(value);
  return (
    <span
      data-testid="odds-badge"
      className={`rounded px-1 text-[11px] font-semibold tabular-nums ${className ?? ''}`}
      style={{ backgroundColor: background, color: contrastTextColor(background) }}
    >
      {value}
    </span>
  );
}
