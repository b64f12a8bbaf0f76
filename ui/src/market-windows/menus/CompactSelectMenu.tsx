import { useCallback } from 'react';
import { getThemeMenuStyles, type ThemeTokens } from '../../palette';
import { MenuItem } from './MenuItem';
import { placeCompactMenu, type AnchorRect, type Viewport } from './menuPlacement';
import { MenuPanel } from './MenuPanel';
import { useAnchoredMenu } from './useAnchoredMenu';

export interface CompactMenuItem {
  readonly value: string;
  readonly label: string;
  readonly testId?: string;
  readonly active?: boolean;
}

export interface CompactSelectMenuProps {
  readonly triggerLabel: string;
  readonly triggerTitle?: string;
  readonly menuItems: readonly CompactMenuItem[];
  readonly slotWidth?: number;
  readonly maxSlotWidth?: number;
  readonly menuWidth?: number;
  readonly onSelect: (value: string) => void;
  readonly buttonTestId?: string;
  readonly menuTestId?: string;
  readonly triggerClassName?: string;
  readonly theme?: ThemeTokens;
  readonly dense?: boolean;
}

/** A short option list opened from a small button, aligned with the button's left edge. */
export function CompactSelectMenu({
  triggerLabel, triggerTitle, menuItems, slotWidth, maxSlotWidth, menuWidth = 160, onSelect, buttonTestId, menuTestId,
  triggerClassName = 'bg-primary-800 text-primary-100', theme, dense = false,
}: CompactSelectMenuProps) {
  const count = menuItems.length;
  const place = useCallback(
    (rect: AnchorRect, height: number | null, viewport: Viewport) => placeCompactMenu(rect, menuWidth, height, count, viewport),
    [menuWidth, count],
  );
  const menu = useAnchoredMenu({ place });
  const surface = theme ? getThemeMenuStyles(theme) : undefined;
  return (
    <>
      <button
        type="button"
        ref={(node) => {
          menu.triggerRef.current = node;
        }}
        data-testid={buttonTestId}
        title={triggerTitle}
        aria-expanded={menu.open}
        className={`truncate whitespace-nowrap rounded px-1 text-xs font-semibold ${dense ? 'h-5' : 'h-6'} ${triggerClassName}`}
        style={{ width: slotWidth, maxWidth: maxSlotWidth }}
        onClick={(event) => {
          event.stopPropagation();
          menu.setOpen(!menu.open);
        }}
      >
        {triggerLabel}
      </button>
      {menu.open && (
        <MenuPanel menuRef={menu.menuRef} place={menu.place} look={surface ? 'themed' : 'dark'} surface={surface} testId={menuTestId}>
          {menuItems.map((item) => (
            <MenuItem
              key={item.value}
              testId={item.testId}
              active={item.active}
              keepFocus
              className={dense ? 'py-0.5 text-xs' : undefined}
              onClick={() => {
                onSelect(item.value);
                menu.setOpen(false);
              }}
            >
              {item.label}
            </MenuItem>
          ))}
        </MenuPanel>
      )}
    </>
  );
}
