import { defaultSettings, readStorage } from '../storage';

type Group = Readonly<Record<string, unknown>>;

export interface WindowSettings {
  readonly global: Group;
  readonly marketGlobal: Group;
  readonly marketPresets?: unknown;
  readonly [group: string]: unknown;
}

const isRecord = (value: unknown): value is Group => typeof value === 'object' && value !== null && !Array.isArray(value);

/** The base settings with the stored ones laid over them, at the top and inside the two window groups. */
export function overlayStoredSettings(base: unknown, stored: unknown): WindowSettings {
  const from = isRecord(base) ? base : (defaultSettings as unknown as Group);
  const over = isRecord(stored) ? stored : {};
  const group = (name: string): Group => ({
    ...(isRecord(from[name]) ? (from[name] as Group) : {}),
    ...(isRecord(over[name]) ? (over[name] as Group) : {}),
  });
  return { ...from, ...over, global: group('global'), marketGlobal: group('marketGlobal') };
}

/** What the window openers read: the caller's settings (else the defaults) under the stored ones. */
export const windowSettings = (base?: unknown): WindowSettings => overlayStoredSettings(base, readStorage<unknown>('settings', null));
