import { useEffect } from 'react';
import {
  liveScoreInputs, searchEvents, useEventsNavigation, useLivescores, type LiveScoreInputs, type LiveScoreMap,
  type NavigationNode,
} from '../../browser';

export interface BrowserTestHook {
  readonly navigation: () => readonly NavigationNode[];
  readonly search: (text: string) => readonly NavigationNode[];
  readonly livescores: () => LiveScoreMap;
  readonly setLiveScoreInputs: (partial: Partial<LiveScoreInputs>) => void;
}

/** Hands this window's navigation tree and live scores to a WebDriver test; renders nothing. */
export function BrowserHook() {
  const { updatedNavigationData } = useEventsNavigation();
  const { liveScoresData } = useLivescores();
  useEffect(() => {
    window.__KELVARIN_TEST__ = {
      ...window.__KELVARIN_TEST__,
      browser: {
        navigation: () => updatedNavigationData,
        search: (text) => searchEvents(updatedNavigationData, text),
        livescores: () => liveScoresData,
        setLiveScoreInputs: (partial) => liveScoreInputs.set(partial),
      },
    };
  }, [updatedNavigationData, liveScoresData]);
  return null;
}
