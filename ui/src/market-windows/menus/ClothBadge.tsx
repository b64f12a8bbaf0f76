import { getSilksUrl } from './silks';

interface ClothProps {
  readonly clothNumber?: string | number | null;
  readonly colorsFilename?: string | null;
}

const silksOf = (colorsFilename: string | null | undefined) => getSilksUrl({ colorsFilename });

/** Silks and cloth number beside a runner's name; the number shows even when the image does not load. */
export function ClothBadge({ clothNumber, colorsFilename, numberClassName = 'text-current' }: ClothProps & { numberClassName?: string }) {
  if (clothNumber === undefined || clothNumber === null || clothNumber === '') return null;
  const silks = silksOf(colorsFilename);
  return (
    <span data-testid="cloth-badge" className="inline-flex shrink-0 items-center gap-0.5">
      {silks && <img src={silks} alt="" width={26} className="h-auto" />}
      <span className={`text-[10px] font-black ${numberClassName}`}>{clothNumber}</span>
    </span>
  );
}

/** The grid's larger form: the number over the silks in a yellow-bordered box. */
export function RunnerSilks({ clothNumber, colorsFilename }: ClothProps) {
  if (clothNumber === undefined || clothNumber === null || clothNumber === '') return null;
  const silks = silksOf(colorsFilename);
  return (
    <span data-testid="runner-silks" className="inline-flex shrink-0 flex-col items-center rounded border border-yellow-400 px-0.5">
      <span className="text-lg font-black leading-none">{clothNumber}</span>
      {silks && <img src={silks} alt="" width={24} className="h-auto" />}
    </span>
  );
}
