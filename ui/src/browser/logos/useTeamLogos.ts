import { createContext, useEffect, useState } from 'react';
import type { LogoCache, LogoRecord } from './logoCache';
import { windowLogoCache } from './windowLogoCache';

export const LogosContext = createContext<Record<string, never>>({});

export interface TeamLogos {
  readonly homeLogoUrl: string | null;
  readonly awayLogoUrl: string | null;
  readonly competitionLogoUrl: string | null;
  readonly loading: boolean;
  readonly error: unknown;
}

const NONE: TeamLogos = { homeLogoUrl: null, awayLogoUrl: null, competitionLogoUrl: null, loading: false, error: null };
const REFRESH_FLOOR_MS = 10_000;
const DEFAULT_EXPIRY_MS = 60_000;

const urlsOf = (record: LogoRecord) => ({
  homeLogoUrl: record.homeLogoUrl ?? null,
  awayLogoUrl: record.awayLogoUrl ?? null,
  competitionLogoUrl: record.competitionLogoUrl ?? null,
});

/** An event's logos, looked up again shortly before the feed's record expires. */
export function useTeamLogos(
  eventId: string | null | undefined,
  { enabled = true, cache }: { enabled?: boolean; cache?: LogoCache } = {},
): TeamLogos {
  const [logos, setLogos] = useState<TeamLogos>(NONE);
  useEffect(() => {
    if (!eventId || !enabled) {
      setLogos(NONE);
      return undefined;
    }
    const source = cache ?? windowLogoCache();
    let current = true;
    let refresh: ReturnType<typeof setTimeout> | undefined;
    const look = () => {
      source.lookup(eventId).then(
        (record) => {
          if (!current) return;
          if (!record) {
            setLogos(NONE);
            return;
          }
          setLogos({ ...urlsOf(record), loading: false, error: null });
          const now = Date.now();
          const expiresAt = typeof record.expiresAt === 'number' ? record.expiresAt : now + DEFAULT_EXPIRY_MS;
          refresh = setTimeout(look, Math.max(REFRESH_FLOOR_MS, expiresAt - now - REFRESH_FLOOR_MS));
        },
        (error: unknown) => {
          if (current) setLogos((previous) => ({ ...previous, loading: false, error }));
        },
      );
    };
    setLogos((previous) => ({ ...previous, loading: true }));
    look();
    return () => {
      current = false;
      clearTimeout(refresh);
    };
  }, [eventId, enabled, cache]);
  return logos;
}
