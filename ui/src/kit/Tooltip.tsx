import { useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { createPortal } from 'react-dom';

export type TooltipDirection = 'top' | 'bottom' | 'left' | 'right';

export interface TooltipProps {
  content: ReactNode;
  direction?: TooltipDirection;
  delay?: number;
  shouldShow?: boolean;
  children?: ReactNode;
}

const GAP = 4;

/** Where the bubble sits for an anchor rectangle; anything unknown is placed on top. */
export function tooltipPosition(rect: DOMRect, direction: string): { style: CSSProperties; side: TooltipDirection } {
  const midX = rect.left + rect.width / 2;
  const midY = rect.top + rect.height / 2;
  switch (direction) {
    case 'bottom':
      return { side: 'bottom', style: { left: midX, top: rect.bottom + GAP, transform: 'translateX(-50%)' } };
    case 'left':
      return { side: 'left', style: { left: rect.left - GAP, top: midY, transform: 'translate(-100%, -50%)' } };
    case 'right':
      return { side: 'right', style: { left: rect.right + GAP, top: midY, transform: 'translateY(-50%)' } };
    default:
      return { side: 'top', style: { left: midX, top: rect.top - GAP, transform: 'translate(-50%, -100%)' } };
  }
}

export function Tooltip({ content, direction = 'top', delay = 0, shouldShow = true, children }: TooltipProps) {
  const anchor = useRef<HTMLSpanElement>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const [placed, setPlaced] = useState<ReturnType<typeof tooltipPosition> | null>(null);

  const cancel = () => {
    clearTimeout(timer.current);
    timer.current = undefined;
  };
  const show = () => {
    cancel();
    timer.current = setTimeout(() => {
      if (anchor.current) setPlaced(tooltipPosition(anchor.current.getBoundingClientRect(), direction));
    }, delay);
  };
  const hide = () => {
    cancel();
    setPlaced(null);
  };
  useEffect(() => cancel, []);

  if (!shouldShow) return <>{children}</>;
  return (
    <span ref={anchor} className="inline-block" onMouseEnter={show} onMouseLeave={hide}>
      {children}
      {placed
        ? createPortal(
          <div role="tooltip" className={`Tooltip-Tip ${placed.side}`} style={{ position: 'fixed', ...placed.style }} onMouseLeave={hide}>
            {content}
          </div>,
          document.body,
        )
        : null}
    </span>
  );
}
