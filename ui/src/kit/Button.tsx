import type { ComponentPropsWithoutRef, ElementType, ReactNode } from 'react';

export type ButtonSize = 'xs' | 'sm' | 'md' | 'lg';
export type ButtonTone = 'default' | 'on' | 'warn' | 'info' | 'arm' | 'solid' | 'ghost' | 'danger';
export type IconComponent = ElementType<{ size?: number; 'aria-hidden'?: boolean }>;

const TONE_CLASS: Record<ButtonTone, string> = {
  default: '',
  on: 'qx-btn--on',
  warn: 'qx-btn--on-warn',
  info: 'qx-btn--on-info',
  arm: 'qx-btn--on-arm',
  solid: 'qx-btn--solid',
  ghost: 'qx-btn--ghost',
  danger: 'qx-btn--danger',
};

type ButtonProps<E extends ElementType> = {
  as?: E;
  size?: ButtonSize;
  tone?: ButtonTone;
  active?: boolean;
  icon?: IconComponent;
  iconSize?: number;
  label?: string;
  title?: string;
  type?: 'button' | 'submit' | 'reset';
  className?: string;
  children?: ReactNode;
} & Omit<ComponentPropsWithoutRef<E>, 'as' | 'type' | 'title' | 'children' | 'className'>;

export function Button<E extends ElementType = 'button'>({
  as, size = 'sm', tone = 'default', active, icon: Icon, iconSize, label, title, type = 'button', className, children, ...rest
}: ButtonProps<E>) {
  const Element: ElementType = as ?? 'button';
  const iconOnly = Icon !== undefined && (children === undefined || children === null || children === false);
  const tooltip = label ?? title;
  const classes = [
    'qx-btn',
    size === 'sm' ? '' : `qx-btn--${size}`,
    TONE_CLASS[tone],
    iconOnly ? 'qx-btn--icon' : '',
    className ?? '',
  ].filter(Boolean).join(' ');
  return (
    <Element
      {...rest}
      className={classes}
      title={tooltip}
      {...(iconOnly && tooltip ? { 'aria-label': tooltip } : {})}
      {...(active === undefined ? {} : { 'aria-pressed': active })}
      {...(Element === 'button' ? { type } : {})}
    >
      {Icon ? <Icon size={iconSize ?? (size === 'md' || size === 'lg' ? 13 : 11)} aria-hidden /> : null}
      {children}
    </Element>
  );
}
