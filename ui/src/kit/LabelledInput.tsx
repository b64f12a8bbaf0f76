import type { ChangeEventHandler, ComponentPropsWithoutRef, KeyboardEvent, Ref } from 'react';
import type { IconComponent } from './Button';

export interface LabelledInputProps extends Omit<ComponentPropsWithoutRef<'input'>, 'onChange'> {
  label?: string;
  icon?: IconComponent;
  iconFn?: () => void;
  iconLabel?: string;
  onChange?: ChangeEventHandler<HTMLInputElement>;
  dataTestId?: string;
  inputRef?: Ref<HTMLInputElement>;
  'data-testid'?: string;
}

export function LabelledInput({
  label, icon: Icon, iconFn, iconLabel, type, name, value, onChange, disabled, dataTestId, placeholder, inputRef,
  'data-testid': passedTestId, ...rest
}: LabelledInputProps) {
  const glyph = Icon ? <Icon size={14} aria-hidden /> : null;
  const activate = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    iconFn?.();
  };
  const box = 'absolute inset-y-0 left-0 flex w-12 items-center justify-center text-[var(--qx-t2)]';
  return (
    <div className="relative w-full">
      {iconFn ? (
        <span role="button" tabIndex={0} aria-label={iconLabel ?? label} className={`${box} cursor-pointer`} onClick={iconFn} onKeyDown={activate}>
          {glyph}
        </span>
      ) : (
        <span className={box}>{glyph}</span>
      )}
      <input
        {...rest}
        ref={inputRef}
        type={type}
        name={name}
        value={value}
        onChange={onChange}
        disabled={disabled}
        placeholder={placeholder ?? label}
        aria-label={label ?? placeholder}
        data-testid={passedTestId ?? dataTestId ?? name}
        className="qx-inp qx-inp--md w-full pl-12"
      />
    </div>
  );
}
