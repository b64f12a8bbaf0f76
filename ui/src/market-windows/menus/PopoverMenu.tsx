import { useCallback, type ReactNode } from 'react';
import type { ThemeMenuStyles } from '../../palette';
import { placePopoverMenu } from './menuPlacement';
import { menuLookOf } from './MenuLook';
import { MenuPanel } from './MenuPanel';
import { useAnchoredMenu } from './useAnchoredMenu';

export interface PopoverMenuProps {
  readonly trigger: ReactNode | ((state: { isOpen: boolean }) => ReactNode);
  readonly children: ReactNode | ((actions: { close: () => void }) => ReactNode);
  readonly menuWidth?: number;
  readonly menuClassName?: string;
  readonly contentClassName?: string;
  readonly testId?: string;
  readonly menuTestId?: string;
  readonly triggerClassName?: string;
  readonly triggerTitle?: string;
  readonly isOpenControlled?: boolean;
  readonly onOpenChange?: (open: boolean) => void;
  readonly dark?: boolean;
  readonly surface?: ThemeMenuStyles;
}

/** A trigger and, while open, a menu placed inside the window next to it. */
export function PopoverMenu({
  trigger, children, menuWidth = 220, menuClassName, contentClassName, testId, menuTestId, triggerClassName, triggerTitle,
  isOpenControlled, onOpenChange, dark = false, surface,
}: PopoverMenuProps) {
  const place = useCallback(
    (rect: Parameters<typeof placePopoverMenu>[0], height: number | null, viewport: Parameters<typeof placePopoverMenu>[3]) =>
      placePopoverMenu(rect, menuWidth, height, viewport),
    [menuWidth],
  );
  const menu = useAnchoredMenu({ isOpenControlled, onOpenChange, place });
  const close = () => menu.setOpen(false);
  return (
    <>
      <button
        type="button"
        ref={(node) => {
          menu.triggerRef.current = node;
        }}
        data-testid={testId}
        title={triggerTitle}
        aria-label={triggerTitle}
        aria-expanded={menu.open}
        className={triggerClassName}
        onClick={(event) => {
          event.stopPropagation();
          menu.setOpen(!menu.open);
        }}
      >
        {typeof trigger === 'function' ? trigger({ isOpen: menu.open }) : trigger}
      </button>
      {menu.open && (
        <MenuPanel menuRef={menu.menuRef} place={menu.place} look={menuLookOf(surface, dark)} surface={surface} className={menuClassName} testId={menuTestId}>
          <div className={contentClassName}>{typeof children === 'function' ? children({ close }) : children}</div>
        </MenuPanel>
      )}
    </>
  );
}
