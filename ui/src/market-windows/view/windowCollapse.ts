import type { OneAtATime } from './oneAtATime';
import type { LogicalSize } from './ownWindowSize';

export const COLLAPSED_HEIGHT = 30;

export interface CollapseRecord {
  readonly collapsed: boolean;
  readonly height: number | null;
}

/** What collapsing needs of the window, the collapsed flag and the store; sizes are logical. */
export interface CollapseDeps {
  readonly size: () => Promise<LogicalSize>;
  /** The monitor's work-area height, else its full height; null when unknown. */
  readonly availableHeight: () => Promise<number | null>;
  /** Answers once the window has taken the size. */
  readonly setSize: (size: LogicalSize) => Promise<void>;
  /** Shared with every other read-and-resize of the window. */
  readonly oneResizeAtATime: OneAtATime;
  readonly setResizable: (resizable: boolean) => Promise<void>;
  readonly setCollapsedFlag: (collapsed: boolean) => void;
  readonly readRecord: () => Promise<unknown>;
  readonly writeRecord: (record: CollapseRecord) => void;
}

const positive = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value) && value > 0;

/** The height a stored record names, when it is more than the title bar. */
export function storedHeight(record: unknown): number | null {
  const height = record !== null && typeof record === 'object' ? (record as { height?: unknown }).height : null;
  return positive(height) && height > COLLAPSED_HEIGHT ? height : null;
}

/** The height a restore goes to: the remembered one capped at the available height, else the available one. */
export function restoreHeight(remembered: number | null, available: number): number {
  return remembered !== null && remembered > COLLAPSED_HEIGHT ? Math.min(remembered, available) : Math.round(available);
}

/** Collapse and restore of one window; one toggle at a time. */
export function createWindowCollapse(deps: CollapseDeps) {
  let remembered: number | null = null;
  let collapsed = false;
  let busy = false;

  const setCollapsed = (next: boolean) => {
    collapsed = next;
    deps.setCollapsedFlag(next);
  };

  async function collapse(): Promise<void> {
    const { width, height } = await deps.size();
    if (!(width > 0) || !(height > COLLAPSED_HEIGHT)) return;
    remembered = height;
    await deps.setSize({ width, height: COLLAPSED_HEIGHT });
    await deps.setResizable(false);
    setCollapsed(true);
    deps.writeRecord({ collapsed: true, height: remembered });
  }

  async function restore(): Promise<void> {
    await deps.setResizable(true);
    const { width, height } = await deps.size();
    const available = (await deps.availableHeight()) ?? remembered ?? COLLAPSED_HEIGHT;
    const target = restoreHeight(remembered, available);
    if (width > 0 && target > COLLAPSED_HEIGHT && Math.abs(target - height) > 1) await deps.setSize({ width, height: target });
    setCollapsed(false);
    remembered = target > COLLAPSED_HEIGHT ? target : null;
    deps.writeRecord({ collapsed: false, height: remembered });
  }

  return {
    isCollapsed: () => collapsed,
    /** On opening: a window never reopens collapsed, and keeps the height it had before. */
    async boot(): Promise<void> {
      try {
        await deps.oneResizeAtATime(async () => {
          const [record, size] = await Promise.all([deps.readRecord(), deps.size()]);
          // Without a stored height the window keeps the one it opened with.
          remembered = storedHeight(record) ?? (size.height > COLLAPSED_HEIGHT ? size.height : null);
          const expanded = record !== null && typeof record === 'object' && (record as { collapsed?: unknown }).collapsed === false;
          if (!(expanded && size.height > COLLAPSED_HEIGHT)) await restore();
        });
      } catch (error) {
        console.error('window collapse boot reconcile failed', error);
      }
    },
    async toggle(): Promise<void> {
      if (busy) return;
      busy = true;
      try {
        await deps.oneResizeAtATime(() => (collapsed ? restore() : collapse()));
      } catch (error) {
        console.error('window collapse toggle failed', error);
      } finally {
        busy = false;
      }
    },
  };
}

export type WindowCollapse = ReturnType<typeof createWindowCollapse>;
