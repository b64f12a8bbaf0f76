import type { GridEntry } from '../../market-data';

export const BACK_COLOUR = '#3b82f6';
export const LAY_COLOUR = '#ef4444';
const BACK_SOFT = '#60a5fa';
const LAY_SOFT = '#f87171';

interface GridPriceCellProps {
  readonly level: GridEntry | undefined;
  readonly side: 'back' | 'lay';
  readonly best: boolean;
  readonly testId: string;
  readonly onBet: (price: number | undefined) => void;
  readonly onHover: (price: number | null) => void;
}

const compact = (size: number | undefined) =>
  size && size > 0 ? new Intl.NumberFormat('en-GB', { notation: 'compact', maximumFractionDigits: 2 }).format(Math.round(size * 100) / 100) : '';

/** One price of a grid row: a click bets it, hovering shows its what-if. */
export function GridPriceCell({ level, side, best, testId, onBet, onHover }: GridPriceCellProps) {
  const colour = side === 'back' ? (best ? BACK_COLOUR : BACK_SOFT) : best ? LAY_COLOUR : LAY_SOFT;
  return (
    <button
      type="button"
      data-testid={testId}
      className={`flex h-9 w-14 flex-col items-center justify-center rounded text-xs ${best ? '' : 'max-sm:hidden'}`}
      style={{ background: best ? colour : `color-mix(in srgb, ${colour} 82%, transparent)` }}
      onClick={(event) => {
        event.stopPropagation();
        onBet(level?.price);
      }}
      onMouseEnter={() => level && onHover(level.price)}
      onMouseLeave={() => onHover(null)}
    >
      <span className="font-bold text-white">{level?.price ?? ''}</span>
      <span className="text-[10px] text-white/80">{compact(level?.size)}</span>
    </button>
  );
}
