import { useEffect, useRef } from 'react';
import type { StakePreset } from '../../storage';
import { CustomStakeInput, type StakeChoice } from './CustomStakeInput';
import { CUSTOM_STAKE_ID, customStakeInPlaceOfPreset } from './customStake';

export interface RunnerStakeSelectorProps {
  readonly selectedStake: StakeChoice | null;
  readonly setSelectedStake: (stake: StakeChoice) => void;
  readonly presets: readonly StakePreset[];
  readonly inMainWindow: boolean;
  /** Only the custom stake field, the runner's stake switched to it. */
  readonly hidePresets: boolean;
}

/** The stake area of a runner panel: the presets, with the custom field in front of them outside the main window. */
export function RunnerStakeSelector({ selectedStake, setSelectedStake, presets, inMainWindow, hidePresets }: RunnerStakeSelectorProps) {
  const lastPreset = useRef<StakeChoice | null>(null);
  if (selectedStake && selectedStake.id !== CUSTOM_STAKE_ID) lastPreset.current = selectedStake;
  lastPreset.current ??= presets[0] ?? null;

  const select = useRef(setSelectedStake);
  select.current = setSelectedStake;
  const replacement = hidePresets ? (customStakeInPlaceOfPreset(selectedStake, lastPreset.current)?.value ?? null) : null;
  useEffect(() => {
    if (replacement !== null) select.current({ id: CUSTOM_STAKE_ID, value: replacement });
  }, [replacement]);

  const custom = (
    <CustomStakeInput variant="inline" selectedBetStake={selectedStake} setSelectedBetStake={setSelectedStake} testId="ladder-runner-dynamic-stake" />
  );
  if (hidePresets && inMainWindow) return <div className="px-1 py-0.5">{custom}</div>;
  return (
    <div data-testid="ladder-runner-bet-stakes" className="flex items-center gap-1 px-1 py-0.5">
      {hidePresets ? custom : !inMainWindow && (
        // A field of its own width leaves the presets room to stay readable in a narrow panel.
        <div className="w-[58px] shrink-0">{custom}</div>
      )}
      {!hidePresets && presets.map((preset) => (
        <button
          key={String(preset.id)}
          type="button"
          data-testid={`ladder-runner-stake-${preset.id}`}
          aria-pressed={selectedStake?.id === preset.id}
          className={`h-5 min-w-0 flex-1 rounded text-[11px] font-semibold tabular-nums ${selectedStake?.id === preset.id ? 'bg-yellow-400 text-black' : 'bg-white/10'}`}
          onClick={() => setSelectedStake(preset)}
        >
          {preset.value}
        </button>
      ))}
    </div>
  );
}
