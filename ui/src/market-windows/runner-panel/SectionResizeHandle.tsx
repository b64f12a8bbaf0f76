import { useEffect, useRef, type PointerEvent } from 'react';
import { LADDER_RESIZE_END_EVENT } from '../../charts/runner/runnerChartWindows';
import { useUserSettings } from '../../storage';
import { guideY, resizedHeight, sectionHeightOf } from './sectionResize';

export interface SectionResizeHandleProps {
  readonly title: string;
  readonly testId: string;
  /** The CSS variable holding the section height, e.g. "--qx-bet-h". */
  readonly variable: string;
  /** The setting the height is written to, e.g. "marketGlobal.ladderBetPanelHeight". */
  readonly setting: string;
}

interface Drag {
  readonly startY: number;
  readonly startHeight: number;
  readonly guide: HTMLDivElement;
  height: number;
}

/** The grip at the top edge of a bottom section: a green guide follows the pointer, the height is kept on release. */
export function SectionResizeHandle({ title, testId, variable, setting }: SectionResizeHandleProps) {
  const { updateSettings } = useUserSettings();
  const drag = useRef<Drag | null>(null);
  const handle = useRef<HTMLDivElement | null>(null);

  // A panel that goes mid-drag takes its guide with it and writes nothing.
  useEffect(() => () => {
    drag.current?.guide.remove();
    drag.current = null;
  }, []);

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    event.preventDefault();
    event.stopPropagation();
    const startHeight = sectionHeightOf(getComputedStyle(document.documentElement).getPropertyValue(variable));
    event.currentTarget.setPointerCapture?.(event.pointerId);
    const guide = document.createElement('div');
    const panel = handle.current?.closest<HTMLElement>('[data-testid^="ladder-runner-"]')?.parentElement ?? document.body;
    const box = panel.getBoundingClientRect();
    Object.assign(guide.style, {
      position: 'fixed', left: `${box.left}px`, width: `${box.width}px`, top: `${event.clientY}px`, height: '2px',
      background: '#22c55e', boxShadow: '0 0 6px #22c55e', zIndex: '2147483647', pointerEvents: 'none',
    });
    guide.dataset.testid = `${testId}-guide`;
    document.body.append(guide);
    drag.current = { startY: event.clientY, startHeight, guide, height: startHeight };
  };

  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    const current = drag.current;
    if (!current) return;
    current.height = resizedHeight(current.startHeight, current.startY, event.clientY);
    current.guide.style.top = `${guideY(current.startY, current.startHeight, current.height)}px`;
  };

  const onPointerUp = () => {
    const current = drag.current;
    if (!current) return;
    drag.current = null;
    current.guide.remove();
    document.documentElement.style.setProperty(variable, `${current.height}px`);
    updateSettings(setting, current.height);
    window.dispatchEvent(new Event(LADDER_RESIZE_END_EVENT));
  };

  return (
    <div
      ref={handle}
      role="separator"
      aria-orientation="horizontal"
      title={title}
      data-testid={testId}
      className="absolute left-0 right-0 top-0 z-20 h-1.5 cursor-row-resize touch-none hover:bg-white/20"
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={onPointerUp}
    />
  );
}
