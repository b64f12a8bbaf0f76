// Racing runner presentation: silks images and cloth numbers.

export const SILKS_HOST = 'https://content-cache.betfair.com';
const SILKS_PATH = '/feeds_images/Horses/SilkColours/';

export interface RacingRunner {
  readonly colorsFilename?: string | null;
  readonly clothNumber?: string | number | null;
  readonly runnerName?: string;
  readonly metadata?: Readonly<Record<string, unknown>> | null;
}

const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));

export function getSilksUrl(runner: RacingRunner | null | undefined): string | null {
  if (!runner) return null;
  if (runner.colorsFilename) return runner.colorsFilename;
  const file = text(runner.metadata?.COLOURS_FILENAME);
  return file ? `${SILKS_HOST}${SILKS_PATH}${file.replace('.jpg', '.png')}` : null;
}

export function getClothNumber(runner: RacingRunner | null | undefined): string {
  if (!runner) return '';
  return text(runner.clothNumber) || text(runner.metadata?.CLOTH_NUMBER);
}

/** "12. Horse" with cloth number 12 reads "Horse". */
export function stripClothNumber(name: string | undefined, clothNumber: string | number | null | undefined): string {
  const full = name ?? '';
  const number = text(clothNumber);
  if (!number) return full;
  const prefix = `${number}.`;
  return full.startsWith(prefix) ? full.slice(prefix.length).replace(/^\s+/, '') : full;
}

export function hasRunnerName(runner: RacingRunner | null | undefined): boolean {
  if (!runner) return false;
  return stripClothNumber(runner.runnerName, getClothNumber(runner)).trim() !== '';
}
