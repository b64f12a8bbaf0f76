import { useEffect, useState } from 'react';
import type { LadderFeed } from '../canvas/ladderFrame';
import { LadderMinimapInner, type LadderMinimapProps } from './LadderMinimap';
import { MINIMAP_INTERVAL_MS } from './minimapScheduler';

/** The minimap of a fed ladder: it follows the runner's full ladder object as it changes. */
export function LiveMinimap({ feed, ...props }: Omit<LadderMinimapProps, 'fullState'> & { readonly feed: LadderFeed }) {
  const [fullState, setFullState] = useState(() => feed.runner()?.fullState);
  useEffect(() => {
    const id = setInterval(() => setFullState(feed.runner()?.fullState), MINIMAP_INTERVAL_MS);
    return () => clearInterval(id);
  }, [feed]);
  return <LadderMinimapInner fullState={fullState} {...props} />;
}
