export type HelperColumn = 'back' | 'center' | 'lay';

const HELPER_COLUMNS: readonly HelperColumn[] = ['back', 'center', 'lay'];

export const isValidPrice = (price: unknown): price is number => typeof price === 'number' && price >= 1 && price <= 1000;

/** The ladder's own column order, limited to the three price columns, with any it lacks after. */
export function helperColumns(active: unknown): HelperColumn[] {
  const listed = Array.isArray(active) ? active.filter((c): c is HelperColumn => HELPER_COLUMNS.includes(c as HelperColumn)) : [];
  const unique = [...new Set(listed)];
  return [...unique, ...HELPER_COLUMNS.filter((column) => !unique.includes(column))];
}

export interface HelperRunner {
  readonly selectionId: string;
  readonly sortPriority?: unknown;
  readonly lastPriceTraded?: unknown;
  readonly lowest?: { readonly back?: unknown } | null;
  readonly highest?: { readonly lay?: unknown } | null;
}

export function helperPrice(runner: HelperRunner, column: HelperColumn): number | null {
  const price = column === 'back' ? runner.lowest?.back : column === 'lay' ? runner.highest?.lay : runner.lastPriceTraded;
  return isValidPrice(price) ? price : null;
}

const sortPrice = (runner: HelperRunner) => helperPrice(runner, 'center') ?? helperPrice(runner, 'back') ?? helperPrice(runner, 'lay') ?? Infinity;

/** By price, shortest first; ties by their place among the displayed ladders, then by number. */
export function sortHelperRunners<R extends HelperRunner>(runners: readonly R[], displayed: readonly string[]): R[] {
  const place = (runner: R) => {
    const at = displayed.indexOf(String(runner.selectionId));
    return at < 0 ? Infinity : at;
  };
  return [...runners].sort((a, b) => {
    const byPrice = sortPrice(a) - sortPrice(b);
    if (byPrice !== 0 && !Number.isNaN(byPrice)) return byPrice;
    const byPlace = place(a) - place(b);
    if (byPlace !== 0 && !Number.isNaN(byPlace)) return byPlace;
    return Number(a.sortPriority ?? 0) - Number(b.sortPriority ?? 0);
  });
}

/** "NR" for a removed runner, else the status's first three letters; nothing for an active one. */
export function statusTag(status: unknown): string | null {
  if (typeof status !== 'string' || status === '' || status.toUpperCase() === 'ACTIVE') return null;
  return status.toUpperCase() === 'REMOVED' ? 'NR' : status.slice(0, 3).toUpperCase();
}

/** A runner name without a leading cloth number and dot ("3. Name" gives "Name"). */
export const plainRunnerName = (name: unknown, cloth: unknown): string => {
  const text = String(name ?? '');
  const prefix = cloth === undefined || cloth === null || cloth === '' ? null : `${String(cloth)}.`;
  return prefix && text.startsWith(prefix) ? text.slice(prefix.length).trimStart() : text;
};

export const probabilityTone = (price: number): 'negative' | 'warning' | 'positive' => {
  const chance = Math.round(100 / price);
  return chance < 20 ? 'negative' : chance < 50 ? 'warning' : 'positive';
};

const time = (value: unknown) => {
  const at = typeof value === 'string' || typeof value === 'number' ? new Date(value).getTime() : NaN;
  return Number.isFinite(at) ? at : 0;
};

export const newestFirst = <B,>(bets: readonly B[], field: keyof B): B[] => [...bets].sort((a, b) => time(b[field]) - time(a[field]));

/** Help text: the first line is the title, the rest the body. */
export function helpParts(text: string): { title: string; body: string } {
  const at = text.indexOf('\n');
  return at < 0 ? { title: text, body: '' } : { title: text.slice(0, at), body: text.slice(at + 1) };
}
