import { normalizeSearch } from '../../../utils';
import { filterTreeNodes, findNodesWithPath } from '../../navigation/treeHelpers';
import type { NavigationNode } from '../../navigation/navigationNode';
import { favouritesFirst } from '../favourites/favouriteLists';
import type { FeedMarket } from '../feed/feedTypes';
import { OTHER_GROUP, type CompetitionGroup, type HomeRow, type SortBy } from './rowTypes';

export interface RowInputs {
  readonly sportId: string;
  readonly live: readonly FeedMarket[];
  readonly coming: readonly FeedMarket[];
  readonly favouriteExtras: readonly FeedMarket[];
  readonly isLive: boolean;
  readonly favouritesOnly: boolean;
  readonly search: string;
  readonly searchResults: readonly HomeRow[];
  readonly favouriteMatchSet: ReadonlySet<string>;
}

const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));
const truthy = (row: HomeRow, key: string) => (row as Record<string, unknown>)[key] === true;

export function isLiveRow(row: HomeRow): boolean {
  const status = text(row.status).toUpperCase();
  if (status === 'CLOSED') return false;
  return ['inPlayOnly', 'inplay', 'inPlay', 'isLive'].some((key) => truthy(row, key)) || status === 'OPEN';
}

const matchesSearch = (row: HomeRow, needle: string) =>
  normalizeSearch(row.event?.name ?? row.name ?? '').includes(needle) || normalizeSearch(row.competition?.name ?? '').includes(needle);

/** The rows of sport S before ordering: base, favourite extras, live filter, search, favourites filter. */
export function buildRows(input: RowInputs): HomeRow[] {
  const base = (input.isLive ? input.live : [...input.live, ...input.coming]).filter((m) => text(m.eventType?.id) === input.sportId);
  let rows: HomeRow[] = [...base];
  if (input.favouritesOnly && input.favouriteExtras.length > 0) {
    const have = new Set(rows.map((row) => text(row.marketId)));
    for (const extra of input.favouriteExtras) {
      if (text(extra.eventType?.id) !== input.sportId || have.has(text(extra.marketId))) continue;
      rows.push({ ...extra, startsOnOtherDay: true });
    }
  }
  if (input.isLive) rows = rows.filter(isLiveRow);
  const needle = normalizeSearch(input.search);
  if (needle) {
    rows = rows.filter((row) => matchesSearch(row, needle));
    if (!input.favouritesOnly) {
      const events = new Set(rows.map((row) => text(row.event?.id)));
      rows.push(...input.searchResults.filter((result) => !events.has(text(result.event?.id))));
    }
  }
  if (input.favouritesOnly) rows = rows.filter((row) => input.favouriteMatchSet.has(text(row.marketId)));
  return rows;
}

const startMs = (row: HomeRow, fallback: number) => {
  const at = Date.parse(text(row.marketStartTime));
  return Number.isNaN(at) ? fallback : at;
};

export function sortRows(rows: readonly HomeRow[], sortBy: SortBy): HomeRow[] {
  const sorted = [...rows];
  if (sortBy === 'totalMatched') sorted.sort((a, b) => (b.totalMatched ?? 0) - (a.totalMatched ?? 0));
  else sorted.sort((a, b) => startMs(a, Number.POSITIVE_INFINITY) - startMs(b, Number.POSITIVE_INFINITY));
  return sorted;
}

export const rowKeyOf = (row: HomeRow) => text(row.rowId ?? row.marketId ?? (row as { id?: unknown }).id);

/** Drops repeated rows; the later duplicate's content takes the earlier one's place. */
export function dedupeRows(rows: readonly HomeRow[]): HomeRow[] {
  const at = new Map<string, number>();
  const out: HomeRow[] = [];
  for (const row of rows) {
    const key = rowKeyOf(row);
    const seen = key ? at.get(key) : undefined;
    if (seen === undefined) {
      if (key) at.set(key, out.length);
      out.push(row);
    } else out[seen] = row;
  }
  return out;
}

export function flatOrder(rows: readonly HomeRow[], sortBy: SortBy, favourites: ReadonlySet<string>, dedupe: boolean): readonly HomeRow[] {
  return favouritesFirst(sortRows(dedupe ? dedupeRows(rows) : rows, sortBy), favourites);
}

/** Groups by competition in the order of first appearance; favourite competitions first in the user's order, "other" last. */
export function orderedGroups({
  rows, sortBy, favourites, favouriteCompetitionOrder, dedupe, otherName, now,
}: {
  rows: readonly HomeRow[];
  sortBy: SortBy;
  favourites: ReadonlySet<string>;
  favouriteCompetitionOrder: readonly string[];
  dedupe: boolean;
  otherName: string;
  now: number;
}): CompetitionGroup[] {
  const sorted = sortRows(dedupe ? dedupeRows(rows) : rows, sortBy);
  const groups = new Map<string, { id: string; name: string; events: HomeRow[] }>();
  for (const row of sorted) {
    const id = text(row.competition?.id) || OTHER_GROUP;
    const group = groups.get(id) ?? { ...(row.competition ?? {}), id, name: id === OTHER_GROUP ? otherName : text(row.competition?.name), events: [] };
    groups.set(id, group);
    group.events.push(row);
  }
  const all = [...groups.values()].map((group) => ({ ...group, events: favouritesFirst(group.events, favourites) as HomeRow[] }));
  const total = (group: CompetitionGroup) => group.events.reduce((sum, row) => sum + (row.totalMatched ?? 0), 0);
  const earliest = (group: CompetitionGroup) => Math.min(...group.events.map((row) => startMs(row, now)));
  const favouriteIds = new Set(favouriteCompetitionOrder);
  const favouriteGroups = favouriteCompetitionOrder.flatMap((id) => all.filter((group) => group.id === id));
  const others = all
    .filter((group) => !favouriteIds.has(group.id) && group.id !== OTHER_GROUP)
    .sort((a, b) => (sortBy === 'totalMatched' ? total(b) - total(a) : earliest(a) - earliest(b)));
  return [...favouriteGroups, ...others, ...all.filter((group) => group.id === OTHER_GROUP)];
}

/** The user's order of favourite competitions: an earlier arrangement, then the favourites it lacks. */
export function competitionOrder(arranged: readonly string[] | null, favouriteIds: readonly string[]): string[] {
  if (!arranged) return [...favouriteIds];
  const kept = arranged.filter((id) => favouriteIds.includes(id));
  return [...kept, ...favouriteIds.filter((id) => !kept.includes(id))];
}

const sameDay = (a: Date, b: Date) => a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();

/** Events of the sport's tree whose name holds the search text, as rows. */
export function navigationSearchRows({
  tree, sportId, search, from, withPath,
}: {
  tree: readonly NavigationNode[];
  sportId: string;
  search: string;
  from: string;
  withPath: boolean;
}): HomeRow[] {
  const needle = normalizeSearch(search);
  if (!needle) return [];
  const sport = tree.find((node) => node.type === 'EVENT_TYPE' && text(node.id) === sportId);
  if (!sport) return [];
  const isEvent = (node: NavigationNode) => node.type === 'EVENT';
  const found: { node: NavigationNode; path: readonly NavigationNode[] }[] = withPath
    ? findNodesWithPath([sport], isEvent).map(({ path, ...node }) => ({ node: node as NavigationNode, path: path ?? [] }))
    : filterTreeNodes([sport], 'type', 'EVENT').map((node) => ({ node: node as NavigationNode, path: [] }));
  const fromDay = new Date(from);
  return found
    .filter(({ node }) => normalizeSearch(node.name ?? '').includes(needle))
    .map(({ node, path }) => {
      const first = node.children?.[0] as NavigationNode | undefined;
      const marketStartTime = text(first?.marketStartTime ?? node.marketStartTime);
      const start = new Date(marketStartTime);
      const row: HomeRow = {
        ...(node as Record<string, unknown>),
        rowId: `nav:${text(node.id)}`,
        event: { name: text(node.name), id: text(node.id) },
        marketStartTime,
        startsOnOtherDay: !Number.isNaN(start.getTime()) && !Number.isNaN(fromDay.getTime()) && !sameDay(start, fromDay),
      };
      if (!withPath) return row;
      const breadcrumb = path.filter((step) => step.type === 'EVENT').map((step) => text(step.name).trim()).filter(Boolean).join(' › ');
      return { ...row, eventType: { id: sportId }, breadcrumb };
    });
}
