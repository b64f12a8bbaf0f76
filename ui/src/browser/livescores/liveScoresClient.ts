import { liveScoreSourcesBySport } from '../../storage';
import { fetch as shellFetch } from '../../utils/http';
import { idText } from '../navigation/navigationNode';
import { deepCopy, deepMerge } from './jsonValues';
import type { ListResult, LiveMarket, LiveScoreEntry, LiveScoreMap, ScoreRequest, ScoreRequestContext, SingleResult } from './liveScoreTypes';
import { exchangeScoreRequests } from './scoreRequests';

export const NO_LIVE_DATA = 'NO_LIVE_DATA_AVAILABLE';

type SourcePart = Readonly<Record<string, { readonly active?: boolean } | undefined>>;
export type LiveScoreSources = Readonly<Record<string, { readonly list?: SourcePart; readonly single?: SourcePart }>>;
export type ScoreFetch = (request: ScoreRequest) => Promise<unknown>;

/** The request tables by source key. */
const REQUESTS_BY_SOURCE = Object.freeze({ betfair: exchangeScoreRequests });

export interface ListScoresInput {
  readonly liveMarkets?: readonly LiveMarket[];
  readonly liveScoresData?: LiveScoreMap;
  readonly exchangeToken: string;
  readonly exchange: ScoreRequestContext['exchange'];
}

export interface SingleScoresInput {
  readonly liveScoresData?: LiveScoreMap;
  readonly id: string | null | undefined;
  readonly eventTypeId: string | number | null | undefined;
  readonly exchangeToken: string;
  readonly exchange: ScoreRequestContext['exchange'];
}

export interface LiveScoresClient {
  readonly runListScores: (input: ListScoresInput) => Promise<Record<string, LiveScoreEntry>>;
  readonly runSingleScores: (input: SingleScoresInput) => Promise<Record<string, LiveScoreEntry>>;
}

/** The exchange answers "no live data" in the results or in each race of them. */
export function hasNoLiveData(results: Record<string, unknown>): boolean {
  if (results.responseCode === NO_LIVE_DATA) return true;
  const { races } = results;
  return (
    Array.isArray(races) &&
    races.length > 0 &&
    races.every((race) => (race as { responseCode?: unknown } | null)?.responseCode === NO_LIVE_DATA)
  );
}

/** A request through the shell's HTTP plugin; a status outside 200-299 fails it. */
async function fetchScore(request: ScoreRequest): Promise<unknown> {
  const response = await shellFetch(request.url, { method: request.method, headers: request.headers, body: request.body });
  if (!response?.ok) throw new Error(`score request failed (HTTP ${response?.status ?? 0})`);
  return response.data;
}

const activeSources = (part: SourcePart | undefined) =>
  Object.entries(part ?? {}).flatMap(([source, settings]) => (settings?.active ? [source] : []));

/** Runs the score requests of the source table and merges their answers into copies of the map. */
export function createLiveScoresClient({
  sources = liveScoreSourcesBySport as unknown as LiveScoreSources,
  send = fetchScore,
}: { sources?: LiveScoreSources; send?: ScoreFetch } = {}): LiveScoresClient {
  const requestsOf = (source: string) => REQUESTS_BY_SOURCE[source as keyof typeof REQUESTS_BY_SOURCE];

  async function runListScores({ liveMarkets = [], liveScoresData, exchangeToken, exchange }: ListScoresInput) {
    const map: Record<string, LiveScoreEntry> = deepCopy({ ...(liveScoresData ?? {}) });
    const runs: { snapshot: boolean; answer: Promise<ListResult | null> }[] = [];
    for (const [sportId, parts] of Object.entries(sources)) {
      const markets = liveMarkets.filter((market) => idText(market?.eventType?.id) === sportId);
      for (const source of activeSources(parts.list)) {
        for (const entry of requestsOf(source)?.[sportId]?.list ?? []) {
          const context: ScoreRequestContext = { liveMarkets: markets, liveScoresData: map, exchangeToken, exchange };
          const request = entry.requestFn(context);
          if (!request) continue;
          runs.push({ snapshot: entry.snapshot === true, answer: send(request).then((data) => entry.responseFn(data, context)) });
        }
      }
    }
    const settled = await Promise.allSettled(runs.map((run) => run.answer));
    settled.forEach((outcome, i) => {
      if (outcome.status !== 'fulfilled' || !outcome.value) return;
      const snapshot = runs[i]?.snapshot === true;
      for (const [eventId, value] of Object.entries(outcome.value)) {
        if (!value || Object.keys(value).length === 0) continue;
        const current = map[eventId];
        if (!current) map[eventId] = { ...value };
        else if (snapshot) map[eventId] = { ...current, ...value };
        else map[eventId] = deepMerge(current, value);
      }
    });
    return map;
  }

  async function runSingleScores({ liveScoresData, id, eventTypeId, exchangeToken, exchange }: SingleScoresInput) {
    const map: Record<string, LiveScoreEntry> = deepCopy({ ...(liveScoresData ?? {}) });
    const eventId = idText(id);
    const parts = sources[idText(eventTypeId)];
    const answers: Promise<SingleResult | null>[] = [];
    for (const source of activeSources(parts?.single)) {
      for (const entry of requestsOf(source)?.[idText(eventTypeId)]?.single ?? []) {
        const context: ScoreRequestContext = { id: eventId, liveScoresData: map, exchangeToken, exchange };
        const request = entry.requestFn(context);
        if (!request) continue;
        answers.push(send(request).then((data) => entry.responseFn(data, context)));
      }
    }
    const settled = await Promise.allSettled(answers);
    for (const outcome of settled) {
      if (outcome.status !== 'fulfilled' || !outcome.value) continue;
      const { provider, results } = outcome.value;
      if (hasNoLiveData(results)) continue;
      const entry = map[eventId];
      if (!entry) map[eventId] = { [provider]: results };
      else if (entry[provider] !== undefined) map[eventId] = { ...entry, [provider]: deepMerge(entry[provider], results) };
      else map[eventId] = { ...entry, [provider]: results };
    }
    return map;
  }

  return { runListScores, runSingleScores };
}
