import type { MouseEvent, ReactNode } from 'react';
import { useMenuLook, type MenuLook } from './MenuLook';

export interface MenuItemProps {
  readonly children: ReactNode;
  readonly onClick?: (event: MouseEvent<HTMLButtonElement>) => void;
  readonly active?: boolean;
  readonly testId?: string;
  readonly className?: string;
  /** Keeps the keyboard focus where it was. */
  readonly keepFocus?: boolean;
}

const LOOK_CLASS: Record<MenuLook, { base: string; active: string }> = {
  themed: {
    base: 'text-[var(--qx-menu-item)] hover:bg-[var(--qx-menu-active-bg)] hover:text-[var(--qx-menu-active-text)]',
    active: 'bg-[var(--qx-menu-active-bg)] text-[var(--qx-menu-active-text)]',
  },
  dark: { base: 'text-primary-100 hover:bg-primary-700', active: 'bg-primary-600 text-white' },
  light: { base: 'text-gray-900 hover:bg-gray-100', active: 'bg-gray-200 font-semibold' },
};

export function MenuItem({ children, onClick, active = false, testId, className, keepFocus = false }: MenuItemProps) {
  const look = LOOK_CLASS[useMenuLook()];
  return (
    <button
      type="button"
      role="menuitem"
      data-testid={testId}
      data-active={active ? 'true' : undefined}
      className={`flex w-full items-center gap-2 rounded px-2 py-1 text-left text-sm ${active ? look.active : look.base} ${className ?? ''}`}
      onMouseDown={keepFocus ? (event) => event.preventDefault() : undefined}
      onClick={(event) => {
        event.stopPropagation();
        onClick?.(event);
      }}
    >
      {children}
    </button>
  );
}
