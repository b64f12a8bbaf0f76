// One scroll request per window, shared with the ladders that answer it.
export {
  ScrollToLadderProvider, useScrollToLadder, type ScrollToOdd as ScrollTarget,
} from '../../market-windows/ladder/scroll/ScrollToLadder';
