import { GREYHOUND_RACING, HORSE_RACING } from './infoBarModel';

interface BroadcastEntry {
  readonly eventId?: unknown;
  readonly startTime?: unknown;
  readonly broadcasts?: {
    readonly isLiveVideoAvailable?: unknown;
    readonly bfLiveVideo?: { readonly channel?: unknown } | null;
  } | null;
}

export interface LiveVideoInputs {
  readonly eventId: string;
  readonly eventTypeId: string;
  readonly marketStartTime: unknown;
  /** The exchange's player page for the event. */
  readonly playerUrl: string;
  /** Checks and completes a racing channel link; null when it is not the exchange's own. */
  readonly checkChannel: (link: unknown) => string | null;
}

const instant = (value: unknown) => (typeof value === 'string' || typeof value === 'number' ? new Date(value).getTime() : NaN);

/** The live-video link a scores-and-broadcast answer gives for the market, or null. */
export function liveVideoLinkOf(answer: unknown, inputs: LiveVideoInputs): string | null {
  const data = (answer as { data?: unknown } | null)?.data;
  if (!Array.isArray(data)) return null;
  const entries = (data as BroadcastEntry[]).filter((entry) => entry && String(entry.eventId ?? '') === inputs.eventId);
  if (inputs.eventTypeId === HORSE_RACING || inputs.eventTypeId === GREYHOUND_RACING) {
    const start = instant(inputs.marketStartTime);
    if (!Number.isFinite(start)) return null;
    const race = entries.find(
      (entry) => instant(entry.startTime) === start && entry.broadcasts?.isLiveVideoAvailable === true && entry.broadcasts.bfLiveVideo?.channel,
    );
    return race ? inputs.checkChannel(race.broadcasts?.bfLiveVideo?.channel) : null;
  }
  return entries.some((entry) => entry.broadcasts?.isLiveVideoAvailable === true) ? inputs.playerUrl : null;
}
