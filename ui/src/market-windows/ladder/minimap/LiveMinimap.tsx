import { useEffect, useState } from 'react';
import type { LadderFeed } from '../canvas/ladderFrame';
import { LadderMinimapInner, type LadderMinimapProps } from './LadderMinimap';
import { MINIMAP_INTERVAL_MS } from './minimapScheduler';

export interface LiveMinimapProps extends Omit<LadderMinimapProps, 'fullState'> {
  readonly feed: LadderFeed;
  /** Calls the listener after each paint of the ladder; answers its removal. */
  readonly painted: (listener: () => void) => () => void;
}

/** The minimap of a fed ladder: it follows the runner's full ladder object, looked at after the
 * ladder's paints and at most once per redraw interval, so that ladders painting at different times
 * do not redraw their minimaps all in one frame. */
export function LiveMinimap({ feed, painted, ...props }: LiveMinimapProps) {
  const [fullState, setFullState] = useState(() => feed.runner()?.fullState);
  useEffect(() => {
    let lastLook = -Infinity;
    let timer: ReturnType<typeof setTimeout> | null = null;
    const look = () => {
      timer = null;
      lastLook = performance.now();
      setFullState(feed.runner()?.fullState);
    };
    const stop = painted(() => {
      if (timer !== null) return;
      const wait = lastLook + MINIMAP_INTERVAL_MS - performance.now();
      if (wait > 0) timer = setTimeout(look, wait);
      else look();
    });
    return () => {
      stop();
      if (timer !== null) clearTimeout(timer);
    };
  }, [feed, painted]);
  return <LadderMinimapInner fullState={fullState} {...props} />;
}
