import { useEffect, useRef, useState } from 'react';
import type { ThemeTokens } from '../../palette';
import { useUserSettings } from '../../storage';
import { acceptsStakeText, CUSTOM_STAKE_ID, repairedStake, typedStakeValue } from './customStake';

export interface StakeChoice {
  readonly id: number | string;
  readonly value: number;
}

export interface CustomStakeInputProps {
  readonly selectedBetStake: StakeChoice | null;
  readonly setSelectedBetStake: (stake: StakeChoice) => void;
  readonly compact?: boolean;
  readonly variant?: 'default' | 'inline';
  readonly theme?: ThemeTokens;
  readonly testId?: string;
}

const custom = (value: number): StakeChoice => ({ id: CUSTOM_STAKE_ID, value });

/** The free stake field beside the presets. */
export function CustomStakeInput({ selectedBetStake, setSelectedBetStake, compact, variant = 'default', theme, testId = 'custom-stake-input' }: CustomStakeInputProps) {
  const { settings } = useUserSettings();
  const selected = selectedBetStake?.id === CUSTOM_STAKE_ID;
  const [text, setText] = useState(() => (selected && selectedBetStake ? String(selectedBetStake.value) : '1'));
  const editing = useRef(false);
  const followPresets = (settings.marketGlobal as { updateDynamicStakeOnStakeSelection?: boolean } | undefined)?.updateDynamicStakeOnStakeSelection === true;

  useEffect(() => {
    if (!selectedBetStake || editing.current || text === '') return;
    if (!selected && !followPresets) return;
    if (typedStakeValue(text) !== selectedBetStake.value) setText(String(selectedBetStake.value));
    // The text follows the selection, not the other way round.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [selectedBetStake, selected, followPresets]);

  const selectTyped = () => {
    const value = typedStakeValue(text);
    if (value > 0) setSelectedBetStake(custom(value));
  };
  const leave = () => {
    editing.current = false;
    const value = repairedStake(text, selected ? (selectedBetStake?.value ?? null) : null);
    if (typedStakeValue(text) === 0) setText(String(value));
    setSelectedBetStake(custom(value));
  };

  return (
    <input
      data-testid={testId}
      data-selected={selected ? 'true' : undefined}
      inputMode="decimal"
      placeholder="0"
      autoComplete="off"
      spellCheck={false}
      value={text}
      className={`${variant === 'inline' ? 'h-5 w-full' : 'h-6'} ${compact ? 'min-w-[40px]' : 'min-w-[58px]'} rounded border px-1 text-center text-xs tabular-nums outline-none ${
        selected ? 'border-yellow-400 ring-1 ring-yellow-400' : 'border-white/20'
      } ${typeof theme?.inputBg === 'string' ? theme.inputBg : 'bg-black/30'} text-inherit`}
      onChange={(event) => {
        const next = event.target.value;
        if (!acceptsStakeText(next)) return;
        setText(next);
        if (selected) setSelectedBetStake(custom(typedStakeValue(next)));
      }}
      onFocus={(event) => {
        editing.current = true;
        event.target.select();
        selectTyped();
      }}
      onClick={(event) => {
        event.currentTarget.select();
        selectTyped();
      }}
      onMouseDown={selectTyped}
      onBlur={leave}
      onKeyDown={(event) => {
        if (event.key === 'Enter' || event.key === 'Escape') event.currentTarget.blur();
      }}
    />
  );
}
