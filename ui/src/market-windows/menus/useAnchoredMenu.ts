import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import type { AnchorRect, MenuPlace, Viewport } from './menuPlacement';

export type PlaceMenu = (trigger: AnchorRect, measuredHeight: number | null, viewport: Viewport) => MenuPlace;

interface AnchoredMenuOptions {
  readonly isOpenControlled?: boolean;
  readonly onOpenChange?: (open: boolean) => void;
  readonly place: PlaceMenu;
}

export interface AnchoredMenu {
  readonly open: boolean;
  readonly setOpen: (open: boolean) => void;
  readonly triggerRef: RefObject<HTMLElement | null>;
  readonly menuRef: RefObject<HTMLDivElement | null>;
  /** null until the menu has been placed once; it stays invisible until then. */
  readonly place: MenuPlace | null;
}

/** Open state, outside-press and Escape closing, and placement that follows resizes and scrolls. */
export function useAnchoredMenu({ isOpenControlled, onOpenChange, place: placeMenu }: AnchoredMenuOptions): AnchoredMenu {
  const [ownOpen, setOwnOpen] = useState(false);
  const open = isOpenControlled ?? ownOpen;
  const triggerRef = useRef<HTMLElement | null>(null);
  const menuRef = useRef<HTMLDivElement | null>(null);
  const [place, setPlace] = useState<MenuPlace | null>(null);
  const placeRef = useRef(placeMenu);
  placeRef.current = placeMenu;

  const setOpen = useCallback(
    (next: boolean) => {
      if (isOpenControlled === undefined) setOwnOpen(next);
      onOpenChange?.(next);
    },
    [isOpenControlled, onOpenChange],
  );

  const reposition = useCallback(() => {
    const trigger = triggerRef.current;
    if (!trigger) return;
    const measured = menuRef.current?.offsetHeight || null;
    setPlace(placeRef.current(trigger.getBoundingClientRect(), measured, { width: window.innerWidth, height: window.innerHeight }));
  }, []);

  useLayoutEffect(() => {
    if (!open) {
      setPlace(null);
      return;
    }
    reposition();
    const frame = requestAnimationFrame(reposition);
    window.addEventListener('resize', reposition);
    document.addEventListener('scroll', reposition, true);
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener('resize', reposition);
      document.removeEventListener('scroll', reposition, true);
    };
  }, [open, reposition]);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (target && (triggerRef.current?.contains(target) || menuRef.current?.contains(target))) return;
      setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
    };
  }, [open, setOpen]);

  return { open, setOpen, triggerRef, menuRef, place };
}
