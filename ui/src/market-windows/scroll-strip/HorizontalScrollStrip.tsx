import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { IoChevronBack, IoChevronForward } from 'react-icons/io5';
import { Button } from '../../kit';
import { useTranslator } from '../../locales';

export interface HorizontalScrollStripProps {
  readonly children: ReactNode;
  readonly className?: string;
  readonly trackClassName?: string;
  readonly 'data-testid'?: string;
}

/** The share of the visible width one arrow press scrolls. */
export const SCROLL_SHARE = 0.8;

export function scrollState(row: { scrollLeft: number; scrollWidth: number; clientWidth: number }) {
  return { left: row.scrollLeft > 1, right: row.scrollLeft < row.scrollWidth - row.clientWidth - 1 };
}

/** A row that scrolls sideways without a scroll bar, with arrows at the ends while there is more. */
export function HorizontalScrollStrip({ children, className, trackClassName, 'data-testid': testId }: HorizontalScrollStripProps) {
  const t = useTranslator();
  const rowRef = useRef<HTMLDivElement | null>(null);
  const trackRef = useRef<HTMLDivElement | null>(null);
  const [can, setCan] = useState({ left: false, right: false });

  const measure = useCallback(() => {
    const row = rowRef.current;
    if (!row) return;
    const next = scrollState(row);
    setCan((current) => (current.left === next.left && current.right === next.right ? current : next));
  }, []);

  useEffect(() => {
    const row = rowRef.current;
    if (!row) return;
    measure();
    row.addEventListener('scroll', measure, { passive: true });
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    observer?.observe(row);
    if (trackRef.current) observer?.observe(trackRef.current);
    return () => {
      row.removeEventListener('scroll', measure);
      observer?.disconnect();
    };
  }, [measure]);

  const scrollBy = (direction: -1 | 1) => {
    const row = rowRef.current;
    if (row) row.scrollBy({ left: direction * Math.round(row.clientWidth * SCROLL_SHARE), behavior: 'smooth' });
  };
  const arrow = (side: 'left' | 'right') => (
    <div className={`absolute top-1/2 z-20 -translate-y-1/2 shadow-md ${side === 'left' ? 'left-0' : 'right-0'}`}>
      <Button
        size="md"
        aria-label={t(side === 'left' ? 'shared.scrollLeft' : 'shared.scrollRight')}
        title={t(side === 'left' ? 'shared.scrollLeft' : 'shared.scrollRight')}
        data-testid={testId ? `${testId}-scroll-${side}` : undefined}
        onClick={() => scrollBy(side === 'left' ? -1 : 1)}
      >
        {side === 'left' ? <IoChevronBack size={11} /> : <IoChevronForward size={11} />}
      </Button>
    </div>
  );

  return (
    <div className={`relative min-w-0 ${className ?? ''}`}>
      {can.left && arrow('left')}
      <div
        ref={rowRef}
        data-testid={testId}
        className="scrollbar-hidden flex overflow-x-auto"
        style={{
          scrollbarWidth: 'none',
          paddingLeft: can.left ? 'var(--qx-h-md)' : undefined,
          paddingRight: can.right ? 'var(--qx-h-md)' : undefined,
        }}
      >
        <div ref={trackRef} className={`flex w-max items-center ${trackClassName ?? ''}`}>
          {children}
        </div>
      </div>
      {can.right && arrow('right')}
    </div>
  );
}
