import type { FeedMarket } from '../feed/feedTypes';

/** A list row: a feed market, or a navigation search result (no market id, `rowId` "nav:" and the node id). */
export interface HomeRow extends Partial<FeedMarket> {
  readonly rowId?: string;
  readonly name?: string;
  readonly breadcrumb?: string;
  readonly startsOnOtherDay?: boolean;
}

export interface CompetitionGroup {
  readonly id: string;
  readonly name: string;
  readonly events: readonly HomeRow[];
}

export type SortBy = 'startDate' | 'totalMatched';

export interface HomeFilters {
  readonly isLive: boolean;
  readonly sortBy: SortBy;
  readonly aggregateByCompetition: boolean;
  readonly favouritesOnly: boolean;
  readonly viewMode: 'list' | 'grid';
}

export const OTHER_GROUP = 'other';
