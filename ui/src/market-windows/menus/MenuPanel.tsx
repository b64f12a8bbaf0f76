import type { ReactNode, Ref } from 'react';
import { createPortal } from 'react-dom';
import type { ThemeMenuStyles } from '../../palette';
import { MENU_Z_INDEX, type MenuPlace } from './menuPlacement';
import { MenuLookContext, menuPanelStyle, PANEL_CLASS, type MenuLook } from './MenuLook';

interface MenuPanelProps {
  readonly menuRef: Ref<HTMLDivElement>;
  readonly place: MenuPlace | null;
  readonly look: MenuLook;
  readonly surface?: ThemeMenuStyles;
  readonly className?: string;
  readonly testId?: string;
  readonly children: ReactNode;
}

/** The menu drawn on the document body, fixed at its place, above everything. */
export function MenuPanel({ menuRef, place, look, surface, className, testId, children }: MenuPanelProps) {
  return createPortal(
    <div
      ref={menuRef}
      role="menu"
      data-testid={testId}
      className={`${PANEL_CLASS[look]} overflow-y-auto p-1 ${className ?? ''}`}
      style={{
        position: 'fixed',
        left: place?.left ?? 0,
        top: place?.top ?? 0,
        width: place?.width,
        maxHeight: '60vh',
        zIndex: MENU_Z_INDEX,
        visibility: place ? 'visible' : 'hidden',
        ...menuPanelStyle(surface),
      }}
    >
      <MenuLookContext.Provider value={look}>{children}</MenuLookContext.Provider>
    </div>,
    document.body,
  );
}
