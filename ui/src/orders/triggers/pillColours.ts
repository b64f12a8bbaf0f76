import type { TriggerStatus } from './types';

const SHADES: Readonly<Partial<Record<TriggerStatus, number>>> = { WAITING_PARENT: 0, WAITING_MATCH: 1, WATCHING: 2, TRIGGERED: 3 };
const HUES: Readonly<Record<string, string>> = { stop_loss: 'red', tick_offset: 'green', fill_kill: 'sky', suspended: 'violet' };

/** The ladder pill's colour class of a live trigger; null once it ended. */
export function pillColour(type: string, status: TriggerStatus): string | null {
  const shade = SHADES[status];
  const hue = HUES[type];
  if (shade === undefined || hue === undefined) return null;
  return shade === 3 ? `bg-${hue}-600 animate-pulse` : `bg-${hue}-${300 + shade * 100}`;
}
