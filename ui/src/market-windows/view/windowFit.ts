import type { OneAtATime } from './oneAtATime';
import {
  dynamicMarketWindowWidth, fixedMarketWindowWidth, HELPER_PANEL_WIDTH, UNDOCKED_LADDER_EXTRA, widthRow, type MarketPanels,
} from '../windowWidths';

export const GRID_WINDOW_WIDTH = 960;

export interface FitDeps {
  /** The window's logical inner size. */
  readonly size: () => Promise<{ width: number; height: number }>;
  readonly workAreaHeight: () => Promise<number | null>;
  /** Answers once the window has taken the size. */
  readonly setSize: (size: { width: number; height: number }) => Promise<void>;
  /** Shared with every other read-and-resize of the window. */
  readonly oneResizeAtATime: OneAtATime;
}

export interface FitState {
  readonly rowWidth: unknown;
  readonly dynamic: boolean;
  /** The learnt width of one ladder with dynamic width. */
  readonly perLadder: number | null;
  readonly helper: boolean;
  readonly matrixWidth: number | null;
}

/** The width a market view wants for n ladders with its panels. */
export function wantedWidth(state: FitState, count: number): number {
  const panels: MarketPanels = { runnerCount: count, helperPanel: state.helper, matrixPanel: state.matrixWidth ? { width: state.matrixWidth } : null };
  if (!state.dynamic) return fixedMarketWindowWidth(state.rowWidth, panels);
  const inner = widthRow(state.rowWidth).inner + UNDOCKED_LADDER_EXTRA;
  return dynamicMarketWindowWidth(state.perLadder ?? inner, panels);
}

/** The view's own window resizes; a later request supersedes an earlier one still on its way. */
export function createWindowFit(deps: FitDeps) {
  let token = 0;
  let gridSaved: number | null = null;

  /** `seen` hears the width the window had, when the resize goes ahead. */
  async function setWidth(width: (current: number) => number, what: string, seen?: (current: number) => void): Promise<void> {
    const mine = ++token;
    try {
      await deps.oneResizeAtATime(async () => {
        if (mine !== token) return;
        const [size, area] = await Promise.all([deps.size(), deps.workAreaHeight()]);
        if (mine !== token || !(size.width > 0)) return;
        seen?.(size.width);
        const next = Math.round(width(size.width));
        if (!(next > 0) || Math.abs(next - size.width) <= 1) return;
        const height = area && area > 0 ? Math.min(size.height, area) : size.height;
        await deps.setSize({ width: next, height });
      });
    } catch (error) {
      console.error(what, error);
    }
  }

  return {
    fit: (state: FitState, count: number) =>
      count < 1 ? Promise.resolve() : setWidth(() => wantedWidth(state, count), state.dynamic ? 'Error fitting dynamic ladder window on mount:' : 'Error fitting fixed ladder window on mount:'),
    resizeBy: (delta: number, floor: number) =>
      delta === 0 ? Promise.resolve() : setWidth((current) => Math.max(current + delta, floor), 'Error resizing dynamic ladder window:'),
    toGrid: () =>
      setWidth(() => GRID_WINDOW_WIDTH, 'Error resizing window for grid:', (current) => {
        gridSaved = current;
      }),
    fromGrid: (fallback: number) => {
      const saved = gridSaved;
      gridSaved = null;
      return setWidth(() => saved ?? fallback, 'Error restoring window size:');
    },
    /** The helper panel's change of the window width with dynamic ladders. */
    helperDelta: (shown: boolean) => (shown ? HELPER_PANEL_WIDTH : -HELPER_PANEL_WIDTH),
  };
}
