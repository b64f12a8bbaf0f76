import { splitEventName } from '../../utils';
import { DelayPill } from './DelayPill';
import { LogoImage } from './LogoImage';
import { MarketStatusBadge } from './MarketStatusBadge';
import { competitionLine } from './startTime';

interface MarketCenterDisplayProps {
  readonly name: string;
  readonly competitionName: string;
  readonly startTime: unknown;
  readonly widthClass?: string;
}

/** What is open: the two sides, the competition and start, the status and the delay. */
export function MarketCenterDisplay({ name, competitionName, startTime, widthClass = 'col-span-4' }: MarketCenterDisplayProps) {
  const sides = splitEventName(name);
  return (
    <div data-testid="market-center-display" className={`${widthClass} flex items-center gap-3`}>
      <div className="flex min-w-0 flex-1 flex-col">
        <span className="truncate text-xs text-[var(--qx-t3)]">{competitionLine(competitionName, startTime)}</span>
        <div className="grid grid-cols-12 items-center gap-1">
          <LogoImage className="col-span-1 h-5 w-5 object-contain" />
          {sides.length === 2 ? (
            <>
              <span className="col-span-4 truncate text-right font-semibold">{sides[0]}</span>
              <span className="col-span-2 text-center font-bold text-green-500">v</span>
              <span className="col-span-4 truncate font-semibold">{sides[1]}</span>
            </>
          ) : (
            <span className="col-span-10 truncate text-center font-semibold">{name}</span>
          )}
          <LogoImage className="col-span-1 h-5 w-5 object-contain" />
        </div>
      </div>
      <div data-testid="market-right-display" className="flex flex-col items-end">
        <MarketStatusBadge />
        <DelayPill />
      </div>
    </div>
  );
}
