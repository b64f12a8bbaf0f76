import { useEffect, useMemo, useRef, type RefObject } from 'react';
import type { LadderMap } from '../../../market-data';
import { minimapClock } from '../canvas/browserClock';
import { buildMinimapData, minimapClickOffset, minimapColours, paintMinimap } from './minimapData';
import { createMinimapScheduler } from './minimapScheduler';

export interface LadderMinimapProps {
  readonly fullState: LadderMap | null | undefined;
  readonly prices: readonly number[];
  readonly listRef: RefObject<HTMLDivElement | null>;
  readonly totalItems: number;
  readonly itemSize: number;
  readonly width?: number;
  readonly backCell: string;
  readonly layCell: string;
  readonly invertedColors: boolean;
  readonly onInteraction?: () => void;
}

/** The whole book of a runner in a thin strip beside its ladder, with the part in view. */
export function LadderMinimapInner({ fullState, prices, listRef, totalItems, itemSize, width = 8, backCell, layCell, invertedColors, onInteraction }: LadderMinimapProps) {
  const canvasRef = useRef<HTMLCanvasElement | null>(null);
  const data = useMemo(() => buildMinimapData(fullState, prices), [fullState, prices]);
  const colours = useMemo(() => minimapColours(backCell, layCell, invertedColors), [backCell, layCell, invertedColors]);
  const view = useRef({ scrollTop: 0, viewportHeight: 0 });
  const latest = useRef({ data, colours });
  latest.current = { data, colours };

  const scheduler = useMemo(
    () =>
      createMinimapScheduler(() => {
        const canvas = canvasRef.current;
        if (!canvas) return;
        const dpr = window.devicePixelRatio || 1;
        const box = canvas.getBoundingClientRect();
        const w = Math.max(1, Math.round(box.width * dpr));
        const h = Math.max(1, Math.round(box.height * dpr));
        if (canvas.width !== w) canvas.width = w;
        if (canvas.height !== h) canvas.height = h;
        const ctx = canvas.getContext('2d');
        if (!ctx) return;
        ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
        paintMinimap(ctx, latest.current.data, latest.current.colours, {
          width: box.width, height: box.height, ...view.current, contentHeight: totalItems * itemSize,
        });
      }, minimapClock),
    [totalItems, itemSize],
  );
  useEffect(() => () => scheduler.dispose(), [scheduler]);
  useEffect(() => scheduler.request(), [scheduler, data, colours]);

  useEffect(() => {
    let element: HTMLDivElement | null = null;
    let retry: ReturnType<typeof setTimeout> | null = null;
    const onScroll = () => {
      if (!element) return;
      view.current = { scrollTop: element.scrollTop, viewportHeight: element.clientHeight };
      scheduler.request();
    };
    const attach = () => {
      element = listRef.current;
      if (!element) return false;
      element.addEventListener('scroll', onScroll, { passive: true });
      onScroll();
      return true;
    };
    if (!attach()) retry = setTimeout(attach, 50);
    return () => {
      if (retry) clearTimeout(retry);
      element?.removeEventListener('scroll', onScroll);
    };
  }, [listRef, scheduler]);

  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return;
    const onWheel = (event: WheelEvent) => {
      onInteraction?.();
      event.preventDefault();
      const list = listRef.current;
      if (list) list.scrollTop += 3 * event.deltaY;
    };
    canvas.addEventListener('wheel', onWheel, { passive: false });
    return () => canvas.removeEventListener('wheel', onWheel);
  }, [listRef, onInteraction]);

  return (
    <div
      className="ladder-minimap"
      style={{ width, minWidth: width, height: '100%', background: 'transparent', cursor: 'pointer', borderLeft: '1px solid #374151' }}
    >
      <canvas
        ref={canvasRef}
        data-testid="ladder-minimap-canvas"
        style={{ display: 'block', width: '100%', height: '100%' }}
        onClick={(event) => {
          onInteraction?.();
          const list = listRef.current;
          if (!list) return;
          const box = event.currentTarget.getBoundingClientRect();
          list.scrollTop = minimapClickOffset({
            pointerY: event.clientY, stripTop: box.top, stripHeight: box.height, totalItems, itemSize, viewportHeight: list.clientHeight,
          });
        }}
      />
    </div>
  );
}
