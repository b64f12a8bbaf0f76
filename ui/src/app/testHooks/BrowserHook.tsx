import { useEffect } from 'react';
import {
  liveScoreInputs, lookUpTeamLogos, searchEvents, useEventsNavigation, useLivescores, useRadar, type LiveScoreInputs,
  type LiveScoreMap, type LogoRecord, type NavigationNode, type RadarMapping,
} from '../../browser';

export interface BrowserTestHook {
  readonly navigation: () => readonly NavigationNode[];
  readonly search: (text: string) => readonly NavigationNode[];
  readonly livescores: () => LiveScoreMap;
  readonly setLiveScoreInputs: (partial: Partial<LiveScoreInputs>) => void;
  readonly radar: () => RadarMapping;
  readonly logos: (eventIds: readonly string[]) => Promise<(LogoRecord | null)[]>;
}

/** Hands this window's navigation tree and live scores to a WebDriver test; renders nothing. */
export function BrowserHook() {
  const { updatedNavigationData } = useEventsNavigation();
  const { liveScoresData } = useLivescores();
  const { radarData } = useRadar();
  useEffect(() => {
    window.__KELVARIN_TEST__ = {
      ...window.__KELVARIN_TEST__,
      browser: {
        navigation: () => updatedNavigationData,
        search: (text) => searchEvents(updatedNavigationData, text),
        livescores: () => liveScoresData,
        setLiveScoreInputs: (partial) => liveScoreInputs.set(partial),
        radar: () => radarData,
        logos: (eventIds) => Promise.all(eventIds.map((id) => lookUpTeamLogos(id))),
      },
    };
  }, [updatedNavigationData, liveScoresData, radarData]);
  return null;
}
