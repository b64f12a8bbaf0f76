// The custom stake field's text rules.

export const CUSTOM_STAKE_ID = 'custom';
export const FALLBACK_CUSTOM_VALUE = 1;

const STAKE_TEXT = /^\d*([.,]\d*)?$/;

export const acceptsStakeText = (text: string) => STAKE_TEXT.test(text);

/** The value a typed text selects: the number when above 0, else 0. */
export function typedStakeValue(text: string): number {
  const value = Number(text.replace(',', '.'));
  return text !== '' && Number.isFinite(value) && value > 0 ? value : 0;
}

/** What leaving the field shows and selects: the text when it is a stake, else the custom value, else 1. */
export function repairedStake(text: string, customValue: number | null): number {
  const typed = typedStakeValue(text);
  if (typed > 0) return typed;
  return customValue !== null && customValue > 0 ? customValue : FALLBACK_CUSTOM_VALUE;
}

interface Stake {
  readonly id: number | string;
  readonly value: number;
}

/** With the presets hidden a runner trades only the custom stake: the one to switch to, or null when it already is custom. */
export function customStakeInPlaceOfPreset(selected: Stake | null, lastPresetStake: Stake | null): Stake | null {
  if (selected?.id === CUSTOM_STAKE_ID) return null;
  return { id: CUSTOM_STAKE_ID, value: selected?.value ?? lastPresetStake?.value ?? FALLBACK_CUSTOM_VALUE };
}
