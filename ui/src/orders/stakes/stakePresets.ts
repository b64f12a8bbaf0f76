import { defaultBetStakeValues, type StakePreset } from '../../storage';

export const MAX_STAKE_PRESETS = 15;

const renumber = (values: readonly number[]): StakePreset[] => values.map((value, id) => ({ id, value }));

/** Stored presets read back: a list that is not a non-empty list is the default; at most 15 kept. */
export function readStakePresets(stored: unknown): StakePreset[] {
  if (!Array.isArray(stored) || stored.length === 0) return renumber(defaultBetStakeValues.map((entry) => entry.value));
  return renumber(
    stored.slice(0, MAX_STAKE_PRESETS).map((entry) => {
      const value = Number((entry as { value?: unknown } | null)?.value);
      return Number.isFinite(value) ? value : 0;
    }),
  );
}

export const setStakeValue = (presets: readonly StakePreset[], id: number, value: unknown): StakePreset[] =>
  presets.map((entry) => (entry.id === id ? { id, value: Number.isFinite(Number(value)) ? Number(value) : 0 } : entry));

export const addStake = (presets: readonly StakePreset[]): StakePreset[] =>
  presets.length >= MAX_STAKE_PRESETS ? [...presets] : renumber([...presets.map((e) => e.value), presets.at(-1)?.value ?? 0]);

export const removeStake = (presets: readonly StakePreset[], id: number): StakePreset[] =>
  presets.length <= 1 ? [...presets] : renumber(presets.filter((entry) => entry.id !== id).map((entry) => entry.value));
