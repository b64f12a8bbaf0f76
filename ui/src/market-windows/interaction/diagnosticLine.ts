// The "ladder-bet-geo" line: where a click landed and how the ladder stood, for tracing misplaced bets.

export type Platform = 'win' | 'mac' | 'linux' | 'other';

export function detectPlatform(text: string): Platform {
  const lower = text.toLowerCase();
  return lower.includes('win') ? 'win' : lower.includes('mac') ? 'mac' : lower.includes('linux') ? 'linux' : 'other';
}

export interface GeoFields {
  readonly action: string;
  readonly price: number | null;
  readonly rowIndex: number | null;
  readonly pointerY: number;
  readonly bodyTop: number;
  readonly scrollTop: number;
  readonly rowHeight: number;
  readonly dpr: number | undefined;
  readonly inside: boolean;
  readonly sinceMove: number | null;
  readonly sinceScroll: number | null;
  readonly pressRow: number | null;
  readonly pressScroll: number | null;
  readonly marketId: string;
  readonly selectionId: string;
  readonly os: Platform;
}

const dash = (value: number | null | undefined, write: (v: number) => string = String) =>
  value === null || value === undefined || !Number.isFinite(value) ? '-' : write(value);

export function betGeoDetail(f: GeoFields): string {
  return [
    `a=${f.action}`, `p=${dash(f.price)}`, `ri=${dash(f.rowIndex)}`, `y=${Math.round(f.pointerY - f.bodyTop)}`, `rt=${Math.round(f.bodyTop)}`,
    `st=${f.scrollTop.toFixed(1)}`, `rh=${f.rowHeight}`, `dpr=${f.dpr || 1}`, `mi=${f.inside ? 1 : 0}`, `dmv=${f.sinceMove ?? -1}`,
    `dsc=${f.sinceScroll ?? -1}`, `dri=${dash(f.pressRow)}`, `dst=${dash(f.pressScroll, (v) => v.toFixed(1))}`, `mkt=${f.marketId}`,
    `sel=${f.selectionId}`, `os=${f.os}`,
  ].join(' ');
}
