import type { DragEvent, ReactNode } from 'react';
import { CountryFlag } from '../../../kit';
import { StarIcon } from '../rows/FavouriteMatchStar';

export interface CardDrag {
  readonly draggable: boolean;
  readonly dragging: boolean;
  readonly over: boolean;
  readonly onDragStart?: (event: DragEvent) => void;
  readonly onDragOver?: (event: DragEvent) => void;
  readonly onDragLeave?: () => void;
  readonly onDrop?: (event: DragEvent) => void;
  readonly onDragEnd?: () => void;
}

/** A card of the home lists: flag, competition name, its favourite star and the price column heads. */
export function CompetitionCard({
  testId, countryCode, name, favourite, onToggleFavourite, heads, drag, children,
}: {
  testId: string;
  countryCode?: string;
  name: string;
  favourite: boolean;
  onToggleFavourite?: () => void;
  heads: readonly string[];
  drag?: CardDrag;
  children: ReactNode;
}) {
  return (
    <section data-testid={testId} onDragOver={drag?.onDragOver} onDragLeave={drag?.onDragLeave} onDrop={drag?.onDrop}
      className={`mx-2 mb-2 overflow-hidden rounded-md border border-[var(--qx-line)] bg-[var(--qx-s1)] ${drag?.dragging ? 'opacity-50' : ''} ${drag?.over ? 'border-t-2 border-t-green-500' : ''}`}>
      <header draggable={drag?.draggable ?? false} onDragStart={drag?.onDragStart} onDragEnd={drag?.onDragEnd}
        className={`flex items-center gap-2 bg-[var(--qx-s2)] px-2 py-1 text-xs ${drag?.draggable ? 'cursor-grab text-green-400' : ''}`}>
        {countryCode && /^[A-Za-z]{2}$/.test(countryCode) ? <CountryFlag countryCode={countryCode} rounded /> : null}
        <span className="min-w-0 flex-1 truncate font-semibold">{name}</span>
        {onToggleFavourite ? (
          <button type="button" aria-pressed={favourite} onClick={onToggleFavourite} className={favourite ? 'text-yellow-400' : 'text-[var(--qx-t3)] hover:text-yellow-300'}>
            <StarIcon on={favourite} />
          </button>
        ) : null}
        <div className="flex gap-1 pr-14">
          {heads.map((head) => <span key={head} className="w-10 text-center text-[var(--qx-t3)]">{head}</span>)}
        </div>
      </header>
      <div>{children}</div>
    </section>
  );
}
