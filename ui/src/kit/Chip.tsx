import type { ComponentPropsWithoutRef, ElementType } from 'react';

type ChipProps<E extends ElementType> = {
  as?: E;
  size?: 'xs' | 'sm';
  tone?: 'pos' | 'neg';
  quiet?: boolean;
  className?: string;
} & Omit<ComponentPropsWithoutRef<E>, 'as' | 'className'>;

export function Chip<E extends ElementType = 'span'>({ as, size = 'xs', tone, quiet, className, ...rest }: ChipProps<E>) {
  const Element: ElementType = as ?? 'span';
  const classes = ['qx-chip', size === 'sm' && 'qx-chip--sm', quiet && 'qx-chip--quiet', tone && `qx-chip--${tone}`, className]
    .filter(Boolean)
    .join(' ');
  return <Element {...rest} className={classes} />;
}

function pnlText(value: number, format: unknown): string {
  if (typeof format === 'function') {
    try {
      const text: unknown = format(value);
      if (typeof text === 'string' && text !== '') return text;
    } catch {
      // A broken formatter must not take the chip down.
    }
  }
  return value.toFixed(2);
}

export interface PnlChipProps {
  value: unknown;
  format?: (value: number) => string;
  size?: 'xs' | 'sm';
  quiet?: boolean;
  className?: string;
}

export function PnlChip({ value, format, size = 'xs', quiet, className }: PnlChipProps) {
  const number = typeof value === 'number' && !Number.isNaN(value) ? value : Number(value);
  const amount = Number.isNaN(number) ? 0 : number;
  const tone = amount > 0 ? 'pos' : amount < 0 ? 'neg' : undefined;
  return (
    <Chip size={size} quiet={quiet} tone={tone} className={className}>
      {pnlText(amount, format)}
    </Chip>
  );
}
