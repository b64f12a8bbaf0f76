import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { acceptsTyping, snapDown, stepValue, suggestionsFor, sortedByValue } from './oddsInput';

export interface OddsStepperInputProps {
  readonly acceptableValues: readonly string[];
  readonly value: string;
  readonly setValue: (value: string) => void;
}

/** An odds field that takes only ladder prices in the list's format, with up and down steps. */
export function OddsStepperInput({ acceptableValues, value, setValue }: OddsStepperInputProps) {
  const input = useRef<HTMLInputElement>(null);
  const [text, setText] = useState(value);
  useEffect(() => setText(value), [value]);
  useEffect(() => input.current?.focus(), []);
  const sorted = useMemo(() => sortedByValue(acceptableValues), [acceptableValues]);
  const suggestions = useMemo(() => suggestionsFor(text, acceptableValues), [text, acceptableValues]);
  const valid = acceptableValues.includes(text);
  const take = (next: string | null | undefined) => {
    if (!next) return;
    setText(next);
    setValue(next);
  };
  const up = () => take(stepValue(text, acceptableValues, 1));
  const down = () => take(suggestions[0] ?? stepValue(text, acceptableValues, -1));
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowUp') {
      event.preventDefault();
      up();
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      down();
    } else if (event.key === 'Tab' && suggestions[0]) {
      take(suggestions[0]);
    }
  };
  const atTop = text === sorted[sorted.length - 1]?.text;
  const atBottom = text === sorted[0]?.text;
  return (
    <div className="relative flex items-center gap-1">
      <button type="button" data-testid="odds-down" className="qx-btn qx-btn--xs" disabled={atBottom} onClick={down} aria-label="-">−</button>
      <input
        ref={input}
        data-testid="odds-input"
        className="qx-inp w-20 text-center tabular-nums"
        style={valid ? undefined : { borderColor: 'var(--qx-neg, #ef4444)' }}
        value={text}
        inputMode="decimal"
        onChange={(event) => {
          if (acceptsTyping(event.target.value, acceptableValues)) setText(event.target.value);
        }}
        onKeyDown={onKeyDown}
        onBlur={() => {
          const snapped = snapDown(text, acceptableValues);
          if (snapped !== null) take(snapped);
        }}
      />
      <button type="button" data-testid="odds-up" className="qx-btn qx-btn--xs" disabled={atTop} onClick={up} aria-label="+">+</button>
      {suggestions.length > 0 ? (
        <ul data-testid="odds-suggestions" className="qx-panel absolute left-6 top-full z-10 max-h-32 overflow-auto text-xs">
          {suggestions.slice(0, 12).map((entry) => (
            <li key={entry}>
              <button type="button" className="w-full px-2 py-0.5 text-left" onMouseDown={(event) => event.preventDefault()} onClick={() => take(entry)}>
                {entry}
              </button>
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}
