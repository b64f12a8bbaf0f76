import { useStorage } from './page';

/**
 * Holds the market window widths in every window, so each window takes the others' changes and
 * answers a newly opened window's request for them.
 */
export function SharedWidthKeys() {
  useStorage<number | null>('marketWindowWidth', null);
  useStorage<number | null>('marketDynamicLadderRunnerWidth', null);
  return null;
}
