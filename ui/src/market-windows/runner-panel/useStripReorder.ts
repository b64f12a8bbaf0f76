import { useEffect, useRef, useState, type MouseEvent as ReactMouseEvent, type RefObject } from 'react';
import { movedPastThreshold } from '../interaction/pointerRules';
import { dropIndex } from './stripReorder';

export interface StripReorder {
  /** The header's press: arms a drag of the panel at that index. */
  readonly onHandleMouseDown: (index: number, event: ReactMouseEvent) => void;
  /** While a drag is active: the dragged panel's index and the one it would land on. */
  readonly dragging: { readonly from: number; readonly over: number } | null;
}

/** Dragging panels by their headers within the strip; `onMove` gets the old and the new index on a drop. */
export function useStripReorder(strip: RefObject<HTMLElement | null>, onMove: (from: number, to: number) => void): StripReorder {
  const [dragging, setDragging] = useState<{ from: number; over: number } | null>(null);
  const stop = useRef<(() => void) | null>(null);
  const moveRef = useRef(onMove);
  moveRef.current = onMove;

  useEffect(() => () => stop.current?.(), []);

  const overIndex = (x: number) => {
    const panels = [...(strip.current?.querySelectorAll<HTMLElement>(':scope > [data-testid^="runner-"]') ?? [])];
    return dropIndex(panels.map((panel) => panel.getBoundingClientRect()), x);
  };

  const onHandleMouseDown = (index: number, event: ReactMouseEvent) => {
    if (event.button !== 0) return;
    stop.current?.();
    const startX = event.clientX;
    const startY = event.clientY;
    let active = false;
    const move = (e: MouseEvent) => {
      if (!active && !movedPastThreshold(startX, startY, e.clientX, e.clientY)) return;
      active = true;
      document.documentElement.style.cursor = 'grabbing';
      setDragging({ from: index, over: overIndex(e.clientX) });
    };
    // A drag that moved the panel must not also open what its header holds.
    const swallowClick = (e: MouseEvent) => {
      e.stopPropagation();
      e.preventDefault();
    };
    const up = (e: MouseEvent) => {
      end();
      if (!active) return;
      document.addEventListener('click', swallowClick, { capture: true, once: true });
      setTimeout(() => document.removeEventListener('click', swallowClick, true), 0);
      const to = overIndex(e.clientX);
      if (to >= 0 && to !== index) moveRef.current(index, to);
    };
    const key = (e: KeyboardEvent) => {
      if (e.key === 'Escape') end();
    };
    const end = () => {
      document.removeEventListener('mousemove', move, true);
      document.removeEventListener('mouseup', up, true);
      document.removeEventListener('keydown', key, true);
      document.documentElement.style.cursor = '';
      setDragging(null);
      stop.current = null;
    };
    document.addEventListener('mousemove', move, true);
    document.addEventListener('mouseup', up, true);
    document.addEventListener('keydown', key, true);
    stop.current = end;
  };

  return { onHandleMouseDown, dragging };
}
