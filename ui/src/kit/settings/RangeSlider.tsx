import type { CSSProperties, InputHTMLAttributes } from 'react';

export interface RangeSliderProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'type' | 'value' | 'onChange'> {
  min?: number;
  max?: number;
  step?: number;
  value: number;
  onChange: (value: number) => void;
  testId?: string;
}

/** The filled share of a range, 0..1 rounded to a tenth of a percent, as CSS. */
export function rangeFill(value: number, min: number, max: number): string {
  const fraction = max > min ? (value - min) / (max - min) : 0;
  const clamped = Math.min(1, Math.max(0, Number.isFinite(fraction) ? fraction : 0));
  return `${Math.round(clamped * 1000) / 10}%`;
}

/** A range input whose filled part follows its value. */
export function RangeSlider({ min = 0, max = 100, step = 1, value, onChange, testId, disabled, className, style, ...rest }: RangeSliderProps) {
  return (
    <input
      {...rest}
      type="range"
      min={min}
      max={max}
      step={step}
      value={value}
      disabled={disabled}
      data-testid={testId}
      onChange={(event) => onChange(Number(event.target.value))}
      className={['qx-range', className].filter(Boolean).join(' ')}
      style={{ ...style, '--qx-range-fill': rangeFill(value, min, max) } as CSSProperties}
    />
  );
}
