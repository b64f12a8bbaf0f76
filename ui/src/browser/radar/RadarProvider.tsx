import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { useCore } from '../../session';
import { isWindowLabel } from '../../storage';
import { currentWindowLabel, emit, emitTo, invoke, listen, MAIN_WINDOW_LABEL } from '../../utils';
import { feedBase } from '../feedAddress';
import { createMappingCache, FALLBACK_AFTER_MS, MAPPING_FRESH_MS, type RadarEntry, type RadarMapping } from './radarMapping';

export interface RadarValue {
  readonly radarData: RadarMapping;
  readonly getRadarDataForEvent: (eventId: string | number | null | undefined) => RadarEntry | null;
}

const RadarContext = createContext<RadarValue | null>(null);

export const RADAR_EVENTS = Object.freeze({
  request: 'radar-mapping-request',
  mapping: 'radar-mapping',
  resubscribe: 'radar-mapping-resubscribe',
});

/**
 * Which exchange events the statistics provider knows. "main" fetches the feed and answers the
 * other windows; a window "main" leaves unanswered for 4 s fetches it itself.
 */
export function RadarProvider({
  children,
  windowLabel = currentWindowLabel() ?? MAIN_WINDOW_LABEL,
}: {
  children: ReactNode;
  windowLabel?: string;
}) {
  const { isLoggedIn, exchange } = useCore();
  const [radarData, setRadarData] = useState<RadarMapping>({});
  const isMain = windowLabel === MAIN_WINDOW_LABEL;
  const feedUrl = `${feedBase(exchange)}/live`;
  const cache = useMemo(
    () => createMappingCache({ fetchFeed: () => invoke('http_get_json', { url: feedUrl }), now: Date.now }),
    [feedUrl],
  );

  // The mapping is refreshed on the feed's cache period, not kept from the first load for good.
  useEffect(() => {
    if (!isMain || !isLoggedIn) return undefined;
    let current = true;
    const load = () =>
      void cache.fetchMapping().then((mapping) => current && Object.keys(mapping).length > 0 && setRadarData(mapping));
    load();
    const refresh = setInterval(load, MAPPING_FRESH_MS);
    return () => {
      current = false;
      clearInterval(refresh);
    };
  }, [isMain, isLoggedIn, cache]);

  useEffect(() => {
    if (!isMain) return undefined;
    let stopped = false;
    let remove: (() => void) | null = null;
    void listen<{ windowLabel?: unknown }>(RADAR_EVENTS.request, (event) => {
      const asker = event.source;
      if (!isWindowLabel(asker) || asker === MAIN_WINDOW_LABEL) return;
      void cache.mappingForReply().then((mapping) => {
        if (Object.keys(mapping).length === 0) return;
        emitTo(asker, RADAR_EVENTS.mapping, { mapping }).catch((error: unknown) =>
          console.error('radar mapping reply failed', asker, error instanceof Error ? error.message : String(error)),
        );
      });
    }).then((unlisten) => {
      if (stopped) return unlisten();
      remove = unlisten;
      void emit(RADAR_EVENTS.resubscribe).catch(() => undefined);
    });
    return () => {
      stopped = true;
      remove?.();
    };
  }, [isMain, cache]);

  useEffect(() => {
    if (isMain || !isLoggedIn) return undefined;
    let stopped = false;
    let served = false;
    const removers: (() => void)[] = [];
    const ask = () => void emit(RADAR_EVENTS.request, { windowLabel }).catch(() => undefined);
    void (async () => {
      const removeMapping = await listen<{ mapping?: unknown }>(RADAR_EVENTS.mapping, (event) => {
        const mapping = event.payload?.mapping;
        if (event.source !== MAIN_WINDOW_LABEL || mapping === null || typeof mapping !== 'object') return;
        served = true;
        setRadarData(mapping as RadarMapping);
      });
      const removeResubscribe = await listen(RADAR_EVENTS.resubscribe, (event) => {
        if (event.source === MAIN_WINDOW_LABEL && !served) ask();
      });
      removers.push(removeMapping, removeResubscribe);
      if (stopped) return removers.forEach((remove) => remove());
      ask();
    })();
    const fallback = setTimeout(() => {
      if (served || stopped) return;
      void cache.fetchMapping().then((mapping) => !stopped && !served && setRadarData(mapping));
    }, FALLBACK_AFTER_MS);
    return () => {
      stopped = true;
      clearTimeout(fallback);
      removers.forEach((remove) => remove());
    };
  }, [isMain, isLoggedIn, windowLabel, cache]);

  const getRadarDataForEvent = useCallback(
    (eventId: string | number | null | undefined) => (eventId === null || eventId === undefined ? null : radarData[String(eventId)] ?? null),
    [radarData],
  );
  const value = useMemo(() => ({ radarData, getRadarDataForEvent }), [radarData, getRadarDataForEvent]);
  return <RadarContext.Provider value={value}>{children}</RadarContext.Provider>;
}

export function useRadar(): RadarValue {
  const value = useContext(RadarContext);
  if (!value) throw new Error('useRadar must be used within a RadarProvider');
  return value;
}
