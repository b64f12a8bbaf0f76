import { useEffect, useRef, useState } from 'react';
import { buildLiveVideoPlayerUrl, buildScoresUrl, parseLiveVideoUrl, useCore, type StoredJurisdiction } from '../../session';
import { fetch } from '../../utils';
import { eventTypeIdOf } from './infoBarModel';
import { liveVideoLinkOf } from './liveVideo';

const POLL_MS = 60_000;
const SITE = 'https://www.betfair.com';

/** The event's live-video link, asked for now and every minute while the market is not closed. */
export function useLiveVideoLink(info: Readonly<Record<string, unknown>> | null, active: boolean): string | null {
  const { exchange } = useCore();
  const [link, setLink] = useState<string | null>(null);
  const event = (info?.event ?? {}) as { id?: unknown };
  const eventId = String(event.id ?? info?.eventId ?? '');
  const eventTypeId = eventTypeIdOf(info);
  const start = info?.marketStartTime;
  const row = exchange as unknown as StoredJurisdiction;
  const current = useRef(row);
  current.current = row;
  const scoresUrl = row?.footballScoresUrl;
  useEffect(() => {
    const row = current.current;
    if (!active || !eventId || !scoresUrl) return undefined;
    let live = true;
    const ask = async () => {
      try {
        const answer = await fetch(buildScoresUrl(row, [eventId]), {
          headers: { Accept: 'application/json', 'Content-Type': 'application/json', Referer: `${SITE}/`, Origin: SITE },
        });
        if (!live || !answer?.ok) return;
        setLink(
          liveVideoLinkOf(answer.data, {
            eventId, eventTypeId, marketStartTime: start,
            playerUrl: buildLiveVideoPlayerUrl(row, eventId),
            checkChannel: (channel) => parseLiveVideoUrl(channel, row),
          }),
        );
      } catch {
        // A failed poll keeps the last link.
      }
    };
    void ask();
    const timer = setInterval(() => void ask(), POLL_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [active, eventId, eventTypeId, start, scoresUrl]);
  return link;
}
