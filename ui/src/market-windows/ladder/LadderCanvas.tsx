import { useCallback, useEffect, useMemo, useRef, type MutableRefObject, type ReactNode } from 'react';
import { ladderTilingEnabled } from '../ladderTiling';
import { ladderClock, rethrowLater } from './canvas/browserClock';
import { createLadderFrame, type FrameContext, type LadderFeed, type RowCache } from './canvas/ladderFrame';
import { createPaintScheduler, FRAME_BUDGET_MS } from './canvas/paintScheduler';
import { ladderCanvasSize, newDirectionTracker, scrollDirection, tileCovers, tileMargins, tileTopFor, type CanvasSize } from './canvas/tiling';
import { LiveMinimap } from './minimap/LiveMinimap';
import { centreScrollTop, ladderCentrePrice, ladderCentreRowIndex, visibleRowRange } from './model/ladderCentre';
import { DEFAULT_MINIMAP_WIDTH, type LadderSettingsTree } from './model/ladderLayout';
import { ladderPaintConfig, type LadderPaintConfig } from './model/paintConfig';
import { loadLadderFonts } from './paint/ladderFonts';
import { createTileRows, forgetTileRows } from './paint/tileRows';
import { autoCentreDue, AUTO_CENTRE_EVERY_MS, createCentring, FIRST_CENTRE_DELAY_MS, SCROLL_END_MS } from './scroll/centring';
import { ladderScrollMemory, ladderScrollPlace, scrollMemoryKey } from './scroll/scrollMemory';
import { newWheelAccumulator, steppedOffset, wheelMove, wheelStepPx } from './scroll/wheelStep';

export interface CentreRequest {
  readonly auto?: boolean;
}

/** What interaction layers use of a mounted ladder. */
export interface LadderApi {
  readonly scrollElement: () => HTMLDivElement | null;
  readonly bodyElement: () => HTMLDivElement | null;
  readonly hoverElement: () => HTMLDivElement | null;
  readonly config: () => LadderPaintConfig;
  readonly rows: () => RowCache | null;
  /** Centres now, or politely (waiting while the pointer is inside a ladder centred before). */
  readonly centre: (polite?: boolean) => boolean;
  /** After a trader action: a forced paint now and two more shortly after. */
  readonly burst: () => void;
  readonly invalidate: () => void;
  /** Stamps the last interaction (pointer moves, what-if hovers). */
  readonly interacted: () => void;
}

export interface LadderCanvasProps {
  readonly marketId: string;
  readonly selectionId: string;
  readonly feed: LadderFeed;
  readonly settings: LadderSettingsTree;
  readonly hedge: boolean;
  readonly discountRate?: number;
  readonly currencySymbol?: string;
  readonly windowLabel?: string;
  readonly undocked?: boolean;
  readonly cellWidthOverride?: number | null;
  readonly minimapWidthOverride?: number | null;
  /** A fixed device pixel ratio instead of the window's. */
  readonly devicePixelRatio?: number;
  /** Tiled drawing; the page's flag unless given. */
  readonly tiling?: boolean;
  readonly showMinimap?: boolean;
  readonly shouldCenter?: boolean | CentreRequest | null;
  readonly setShouldCenter?: (value: false) => void;
  readonly recenterTick?: number;
  readonly scrollToOdd?: { readonly selectionId: string | number; readonly odd: number } | null;
  readonly setScrollToOdd?: (value: null) => void;
  /** Interaction layers drawn over the body (hover outline owners and the like). */
  readonly children?: ReactNode;
  readonly apiRef?: MutableRefObject<LadderApi | null>;
}

interface Tile {
  top: number;
  height: number;
  placedDir: number;
}

declare global {
  interface Window {
    __QX_RENDER_HARNESS__?: boolean;
    __QX_LADDER_TILE__?: { draws: number; rowsPainted: number; retiles: number; scrollRetiles: number; lateRetiles: number; maxLatePx: number; paintMs: number };
    /** Test builds: told of every ladder paint and how many rows it drew, for the flush-to-pixel benchmark. */
    __QX_LADDER_PAINTED__?: (selectionId: string, drawnRows: number) => void;
  }
}

function harnessCounters() {
  if (typeof window === 'undefined' || window.__QX_RENDER_HARNESS__ !== true) return null;
  window.__QX_LADDER_TILE__ ??= { draws: 0, rowsPainted: 0, retiles: 0, scrollRetiles: 0, lateRetiles: 0, maxLatePx: 0, paintMs: 0 };
  return window.__QX_LADDER_TILE__;
}

/** One runner's ladder on two canvases, fed at paint time by `feed`. */
export function LadderCanvas(props: LadderCanvasProps) {
  const { marketId, selectionId, feed, settings, windowLabel = '', undocked = true, showMinimap = true } = props;
  const tiling = props.tiling ?? ladderTilingEnabled;
  const config = useMemo(
    () => ladderPaintConfig(settings, { undocked, cellWidthOverride: props.cellWidthOverride }),
    [settings, undocked, props.cellWidthOverride],
  );
  const { rowHeight } = config.layout;
  const contentHeight = config.prices.length * rowHeight;
  const scrollRef = useRef<HTMLDivElement | null>(null);
  const bodyElementRef = useRef<HTMLDivElement | null>(null);
  const hoverRef = useRef<HTMLDivElement | null>(null);
  const bodyRef = useRef<HTMLCanvasElement | null>(null);
  const headerRef = useRef<HTMLCanvasElement | null>(null);
  const pointerInside = useRef(false);
  const frame = useMemo(() => createLadderFrame(feed), [feed]);
  // What the canvases show, so a paint draws only the rows that changed.
  const shownRows = useMemo(() => createTileRows(), [frame]);
  const live = useRef({ config, props, contentHeight });
  live.current = { config, props, contentHeight };
  const size = useRef<CanvasSize | null>(null);
  const tile = useRef<Tile>({ top: NaN, height: 0, placedDir: 0 });
  const direction = useRef(newDirectionTracker());
  const lastStatus = useRef<string | null>(null);
  const painted = useRef({ start: 0, end: 0 });
  const appliedTop = useRef(0);
  const paintListeners = useMemo(() => new Set<() => void>(), []);
  const onPainted = useCallback((listener: () => void) => {
    paintListeners.add(listener);
    return () => {
      paintListeners.delete(listener);
    };
  }, [paintListeners]);

  const context = (): FrameContext => ({
    marketId, selectionId, hedge: live.current.props.hedge, discountRate: live.current.props.discountRate ?? 0,
    currencySymbol: live.current.props.currencySymbol ?? '£',
  });

  const placeTile = (force: boolean, scrollTile: boolean) => {
    const el = scrollRef.current;
    const sized = size.current;
    if (!el || !sized) return;
    const current = tile.current;
    const { contentHeight: content } = live.current;
    if (!tiling || sized.tileHeight >= content) {
      current.top = 0;
      current.height = content;
      return;
    }
    const dir = direction.current.direction;
    const margins = tileMargins(dir, current.placedDir);
    const covers = tileCovers({
      top: current.top, height: current.height, contentHeight: content, scrollTop: el.scrollTop, viewportHeight: el.clientHeight,
      marginAbove: margins.above, marginBelow: margins.below,
    });
    if (covers && !force) return;
    const counters = harnessCounters();
    if (counters && Number.isFinite(current.top)) {
      counters.retiles += 1;
      if (scrollTile) {
        counters.scrollRetiles += 1;
        const gap = Math.max(current.top - el.scrollTop, el.scrollTop + el.clientHeight - (current.top + current.height), 0);
        if (gap > 0) {
          counters.lateRetiles += 1;
          counters.maxLatePx = Math.max(counters.maxLatePx, gap);
        }
      }
    }
    current.height = sized.tileHeight;
    current.top = tileTopFor({
      scrollTop: el.scrollTop, viewportHeight: el.clientHeight, tileHeight: sized.tileHeight, contentHeight: content, quantum: sized.quantum, direction: dir,
    });
    current.placedDir = dir;
  };

  const paintNow = (dirty: boolean) => {
    const body = bodyRef.current;
    const sized = size.current;
    if (!body || !sized) return;
    const ctx = body.getContext('2d');
    const header = headerRef.current?.getContext('2d') ?? null;
    if (!ctx) return;
    ctx.setTransform(sized.scale, 0, 0, sized.scale, 0, 0);
    header?.setTransform(sized.scale, 0, 0, sized.scale, 0, 0);
    placeTile(false, false);
    const { top, height } = tile.current;
    const el = scrollRef.current;
    const visible = el && el.clientHeight > 0 ? { visibleTop: el.scrollTop, visibleHeight: el.clientHeight } : {};
    const counters = harnessCounters();
    const started = counters ? performance.now() : 0;
    let result;
    try {
      result = frame.paint(ctx, header, live.current.config, context(), { top, height, ...visible, shown: { rows: shownRows, scale: sized.scale } }, Date.now(), dirty);
    } catch (error) {
      body.width = sized.backingWidth;
      forgetTileRows(shownRows);
      throw error;
    }
    if (top !== appliedTop.current) {
      body.style.transform = top === 0 ? '' : `translateY(${top}px)`;
      appliedTop.current = top;
    }
    lastStatus.current = frame.rowCache?.marketStatus ?? null;
    painted.current = result.painted;
    if (counters) {
      counters.paintMs += performance.now() - started;
      counters.draws += 1;
      counters.rowsPainted += result.drawn;
    }
    if (__KELVARIN_TEST_BUILD__) window.__QX_LADDER_PAINTED__?.(selectionId, result.drawn);
    for (const listener of paintListeners) listener();
    if (result.flashRepaintIn !== null && document.visibilityState !== 'hidden') flashTimer.arm(result.flashRepaintIn);
  };

  const scheduler = useMemo(() => createPaintScheduler((dirty) => paintNow(dirty), ladderClock), [frame]);
  const flashTimer = useMemo(() => {
    let id: ReturnType<typeof setTimeout> | null = null;
    return {
      arm(ms: number) {
        if (id !== null) return;
        id = setTimeout(() => {
          id = null;
          scheduler.request();
        }, ms);
      },
      clear() {
        if (id !== null) clearTimeout(id);
        id = null;
      },
    };
  }, [scheduler]);

  const centreNow = useCallback(() => {
    const el = scrollRef.current;
    if (!el || el.clientHeight <= 0) return false;
    const { config: current } = live.current;
    const index = ladderCentreRowIndex(feed.runner(), current.prices);
    if (index < 0) return false;
    el.scrollTop = centreScrollTop({ rowIndex: index, rowHeight: current.layout.rowHeight, viewportHeight: el.clientHeight, totalRows: current.prices.length });
    return true;
  }, [feed]);
  const centring = useMemo(() => createCentring(centreNow, () => pointerInside.current), [centreNow]);
  // Centred at once when the ladder has a height and its runner prices; else as soon as both come.
  const centreOnOpen = useCallback(() => centring.opened(ladderCentrePrice(feed.runner()) !== null), [centring, feed]);

  // Sizing: on mount, on every resize of the scroll container and on pixel ratio changes.
  const resize = useCallback(() => {
    const el = scrollRef.current;
    const body = bodyRef.current;
    const header = headerRef.current;
    if (!el || !body || !header) return false;
    const { config: current, contentHeight: content } = live.current;
    const dpr = live.current.props.devicePixelRatio ?? (window.devicePixelRatio || 1);
    const next = ladderCanvasSize({ width: current.width || el.clientWidth, dpr, viewportHeight: el.clientHeight, contentHeight: content, rowHeight: current.layout.rowHeight, tiling });
    const previous = size.current;
    let changed = false;
    if (body.width !== next.backingWidth || body.height !== next.backingHeight) {
      body.width = next.backingWidth;
      body.height = next.backingHeight;
      changed = true;
    }
    if (header.width !== next.backingWidth || header.height !== next.headerBackingHeight) {
      header.width = next.backingWidth;
      header.height = next.headerBackingHeight;
      changed = true;
    }
    if (changed) forgetTileRows(shownRows);
    body.style.width = `${next.width}px`;
    body.style.height = `${next.tileHeight}px`;
    header.style.width = `${next.width}px`;
    header.style.height = `${current.layout.rowHeight}px`;
    size.current = next;
    if (changed || previous?.quantum !== next.quantum || !Number.isFinite(tile.current.top)) {
      tile.current.top = next.tileHeight >= content ? 0 : NaN;
      tile.current.height = next.tileHeight;
    }
    const keyChanged = !previous || previous.width !== next.width || previous.scale !== next.scale || previous.tileHeight !== next.tileHeight;
    const margins = tileMargins(direction.current.direction, tile.current.placedDir);
    const covers = tileCovers({
      top: tile.current.top, height: tile.current.height, contentHeight: content, scrollTop: el.scrollTop, viewportHeight: el.clientHeight,
      marginAbove: margins.above, marginBelow: margins.below,
    });
    return changed || keyChanged || !covers;
  }, [tiling, shownRows]);

  useEffect(() => {
    const el = scrollRef.current;
    if (!el) return;
    const run = () => {
      try {
        if (resize()) scheduler.invalidate();
      } catch (error) {
        rethrowLater(error);
      }
    };
    run();
    scheduler.markDirty();
    scheduler.request(true);
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(run);
    observer?.observe(el);
    let query: MediaQueryList | null = null;
    const arm = () => {
      if (live.current.props.devicePixelRatio !== undefined || typeof matchMedia === 'undefined') return;
      const dpr = window.devicePixelRatio || 1;
      query = matchMedia(`(resolution: ${dpr}dppx)`);
      if (query.media === 'not all') query = matchMedia(`(-webkit-device-pixel-ratio: ${dpr})`);
      query.addEventListener('change', onRatio, { once: true });
    };
    const onRatio = () => {
      run();
      arm();
    };
    arm();
    const onRestored = () => {
      forgetTileRows(shownRows);
      scheduler.markDirty();
      scheduler.request(true);
    };
    bodyRef.current?.addEventListener('contextrestored', onRestored);
    return () => {
      observer?.disconnect();
      query?.removeEventListener('change', onRatio);
      bodyRef.current?.removeEventListener('contextrestored', onRestored);
    };
  }, [resize, scheduler, shownRows]);

  // A settings or palette change rebuilds the rows on the next paint; a size change re-sizes first.
  useEffect(() => {
    if (resize()) scheduler.invalidate();
    else {
      scheduler.markDirty();
      scheduler.request();
    }
  }, [config, resize, scheduler]);

  useEffect(() => {
    void loadLadderFonts(config.fontIds, () => {
      forgetTileRows(shownRows);
      scheduler.request(true);
    });
  }, [config.fontIds.join('|'), scheduler, shownRows]);

  useEffect(() => feed.subscribe(() => scheduler.request()), [feed, scheduler]);

  // The poll: a paint when the runner object or the market status changed; a window shown again repaints at once.
  useEffect(() => {
    let paused = false;
    const id = setInterval(() => {
      if (ladderClock.collapsed()) {
        paused = true;
        return;
      }
      if (paused) {
        paused = false;
        frame.clearTrades();
        scheduler.markDirty();
        scheduler.request(true);
        if (!centring.state.centredOnce) centring.polite();
        return;
      }
      if (document.visibilityState === 'hidden') return;
      if (!centring.state.centredOnce) centreOnOpen();
      const statusChanged = feed.marketStatus() !== lastStatus.current;
      if (statusChanged) scheduler.markDirty();
      if (statusChanged || feed.runner() !== frame.builtFrom) scheduler.request();
    }, Math.max(8, FRAME_BUDGET_MS));
    return () => clearInterval(id);
  }, [feed, frame, scheduler, centring, centreOnOpen]);

  const place = useMemo(() => ladderScrollPlace(ladderScrollMemory, scrollMemoryKey(marketId, selectionId, windowLabel)), [marketId, selectionId, windowLabel]);

  // Remembered offset, or a polite centring a second after mount.
  useEffect(() => {
    const el = scrollRef.current;
    centring.reset();
    const remembered = place.restore(Date.now());
    if (el && remembered !== null) {
      el.scrollTop = remembered;
      centring.scrolled();
    }
    centreOnOpen();
    const timer = setTimeout(() => {
      if (!centring.state.centredOnce) centring.polite();
    }, FIRST_CENTRE_DELAY_MS);
    return () => {
      clearTimeout(timer);
      place.leave(Date.now());
    };
  }, [place, centring, centreOnOpen]);

  // Scroll: memory, centring flags, the tile, and the scroll end.
  useEffect(() => {
    const el = scrollRef.current;
    if (!el) return;
    let endTimer: ReturnType<typeof setTimeout> | null = null;
    const onScroll = () => {
      try {
        place.scrolled(el.scrollTop, Date.now());
        centring.scrolled();
        const sized = size.current;
        if (tiling && sized) {
          scrollDirection(direction.current, el.scrollTop, sized.quantum);
          const before = tile.current.top;
          placeTile(false, true);
          if (tile.current.top !== before) scheduler.invalidate();
        }
        // Only the rows on screen are drawn: rows scrolled into view are drawn before the frame shows them.
        const { layout } = live.current.config;
        const need = visibleRowRange({ scrollTop: el.scrollTop, viewportHeight: el.clientHeight, rowHeight: layout.rowHeight, totalRows: live.current.config.prices.length, overscan: 0 });
        if ((need.start < painted.current.start || need.end > painted.current.end) && !ladderClock.collapsed()) paintNow(false);
        if (endTimer) clearTimeout(endTimer);
        endTimer = setTimeout(() => {
          endTimer = null;
          direction.current = newDirectionTracker(el.scrollTop);
          if (tile.current.placedDir !== 0 && size.current && size.current.tileHeight < live.current.contentHeight) {
            const centred = tileTopFor({
              scrollTop: el.scrollTop, viewportHeight: el.clientHeight, tileHeight: size.current.tileHeight,
              contentHeight: live.current.contentHeight, quantum: size.current.quantum, direction: 0,
            });
            if (centred === tile.current.top) tile.current.placedDir = 0;
            else {
              tile.current.top = centred;
              tile.current.placedDir = 0;
              scheduler.invalidate();
            }
          }
        }, SCROLL_END_MS);
      } catch (error) {
        rethrowLater(error);
      }
    };
    el.addEventListener('scroll', onScroll, { passive: true });
    return () => {
      el.removeEventListener('scroll', onScroll);
      if (endTimer) clearTimeout(endTimer);
    };
  }, [place, centring, scheduler, tiling]);

  // Stepped wheel scrolling.
  useEffect(() => {
    const el = scrollRef.current;
    if (!el) return;
    const acc = newWheelAccumulator();
    const onWheel = (event: WheelEvent) => {
      const { layout } = live.current.config;
      const marketGlobal = (live.current.props.settings.marketGlobal ?? {}) as Record<string, unknown>;
      if (marketGlobal.ladderScrollRowsOn !== true || event.ctrlKey) return;
      event.preventDefault();
      const move = wheelMove(acc, { deltaY: event.deltaY, deltaMode: event.deltaMode, at: performance.now() }, wheelStepPx(marketGlobal.ladderScrollRows, layout.rowHeight));
      if (move === 0 && event.deltaY === 0) return;
      centring.interacted(Date.now());
      if (move !== 0) el.scrollTop = steppedOffset(el.scrollTop, layout.rowHeight, move);
    };
    el.addEventListener('wheel', onWheel, { passive: false });
    return () => el.removeEventListener('wheel', onWheel);
  }, [centring]);

  // Auto-centring while left alone.
  const autoScroll = (settings.global as Record<string, unknown> | undefined)?.enableAutoScroll === true;
  useEffect(() => {
    if (!autoScroll) return;
    const id = setInterval(() => {
      if (autoCentreDue({
        visible: document.visibilityState === 'visible', pointerInside: pointerInside.current, hovered: pointerInside.current,
        now: Date.now(), lastInteractionAt: centring.state.lastInteractionAt,
      })) centring.centre();
    }, AUTO_CENTRE_EVERY_MS);
    return () => clearInterval(id);
  }, [autoScroll, centring]);

  const { shouldCenter, setShouldCenter, recenterTick, scrollToOdd, setScrollToOdd } = props;
  useEffect(() => {
    if (!shouldCenter) return;
    const auto = typeof shouldCenter === 'object' && shouldCenter.auto === true;
    const done = auto ? centring.polite() || centring.state.recentrePending : centring.centre();
    if (done) setShouldCenter?.(false);
  }, [shouldCenter, setShouldCenter, centring]);

  const firstTick = useRef(recenterTick);
  useEffect(() => {
    if (recenterTick === firstTick.current) return;
    const id = requestAnimationFrame(() => {
      centring.polite();
      if (resize()) scheduler.invalidate();
    });
    return () => cancelAnimationFrame(id);
  }, [recenterTick, centring, resize, scheduler]);

  useEffect(() => {
    if (!scrollToOdd || String(scrollToOdd.selectionId) !== String(selectionId)) return;
    const el = scrollRef.current;
    const { config: current } = live.current;
    const index = current.prices.findIndex((price) => price === Number(scrollToOdd.odd));
    if (!el || el.clientHeight <= 0 || index < 0) return;
    el.scrollTop = centreScrollTop({ rowIndex: index, rowHeight: current.layout.rowHeight, viewportHeight: el.clientHeight, totalRows: current.prices.length });
    setScrollToOdd?.(null);
  }, [scrollToOdd, setScrollToOdd, selectionId]);

  // Unmount: timers and frames go, and both canvases give their memory back.
  useEffect(() => {
    const body = bodyRef.current;
    const header = headerRef.current;
    return () => {
      scheduler.dispose();
      flashTimer.clear();
      for (const canvas of [body, header]) {
        if (!canvas) continue;
        canvas.width = 0;
        canvas.height = 0;
      }
    };
  }, [scheduler, flashTimer]);

  const { apiRef } = props;
  useEffect(() => {
    if (!apiRef) return;
    apiRef.current = {
      scrollElement: () => scrollRef.current,
      bodyElement: () => bodyElementRef.current,
      hoverElement: () => hoverRef.current,
      config: () => live.current.config,
      rows: () => frame.rowCache,
      centre: (polite = false) => (polite ? centring.polite() : centring.centre()),
      burst: () => scheduler.burst(),
      invalidate: () => scheduler.invalidate(),
      interacted: () => centring.interacted(Date.now()),
    };
    return () => {
      apiRef.current = null;
    };
  }, [apiRef, frame, centring, scheduler]);

  const harness = typeof window !== 'undefined' && window.__QX_RENDER_HARNESS__ === true;
  const minimapWidth = props.minimapWidthOverride ?? DEFAULT_MINIMAP_WIDTH;
  return (
    <div className="new-ladder flex h-full w-full select-none" data-testid={`new-ladder-${selectionId}`}>
      <div className="flex h-full flex-col" style={{ width: config.width, flex: `0 0 ${config.width}px` }}>
        <canvas ref={headerRef} data-testid="ladder-header-canvas" style={{ display: 'block' }} />
        <div
          ref={scrollRef}
          className={`relative flex-1 min-h-0 overflow-y-auto overflow-x-hidden no-scrollbar scrollable-ladder-${selectionId}`}
          style={{ scrollbarWidth: 'none', overflowAnchor: 'none' }}
          data-ladder-scroll=""
          onPointerEnter={() => {
            pointerInside.current = true;
          }}
          onPointerMove={() => centring.interacted(Date.now())}
          onPointerLeave={() => {
            pointerInside.current = false;
            centring.settle();
          }}
        >
          <div
            ref={bodyElementRef}
            data-ladder-body=""
            style={{ position: 'relative', height: contentHeight, width: config.width, overflow: 'hidden', background: harness ? '#FF00FF' : undefined }}
          >
            <canvas ref={bodyRef} data-testid="ladder-body-canvas" style={{ position: 'absolute', left: 0, top: 0 }} />
            <div
              ref={hoverRef}
              data-ladder-hover=""
              style={{ position: 'absolute', display: 'none', pointerEvents: 'none', borderStyle: 'solid', borderRadius: 2, zIndex: 30 }}
            />
            {props.children}
          </div>
        </div>
      </div>
      {showMinimap && (
        <LiveMinimap
          feed={feed}
          painted={onPainted}
          prices={config.prices}
          listRef={scrollRef}
          totalItems={config.prices.length}
          itemSize={rowHeight}
          width={minimapWidth}
          backCell={config.theme.backCell}
          layCell={config.theme.layCell}
          invertedColors={config.layout.invertedColours}
          onInteraction={() => centring.interacted(Date.now())}
        />
      )}
    </div>
  );
}
