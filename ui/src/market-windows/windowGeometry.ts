// Stored window sizes and numbers, read and written only when they make sense.
export const MIN_STORED_WIDTH = 120;
export const MIN_STORED_HEIGHT = 80;

export interface WindowSize {
  readonly width: number;
  readonly height: number;
}

export const readPositiveNumber = (value: unknown): number | undefined =>
  typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : undefined;


export function parseWindowSize(value: unknown): WindowSize | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const { width, height } = value as { width?: unknown; height?: unknown };
  if (typeof width !== 'number' || typeof height !== 'number' || !Number.isFinite(width) || !Number.isFinite(height)) return undefined;
  if (width < MIN_STORED_WIDTH || height < MIN_STORED_HEIGHT) return undefined;
  return { width: Math.round(width), height: Math.round(height) };
}

/** True only for a user's resize to another size than the stored one. */
export function windowSizeChanged(next: WindowSize, stored: WindowSize | null | undefined, fromUser: boolean): boolean {
  return fromUser && (stored?.width !== next.width || stored?.height !== next.height);
}

export const isSortInWindowOff = (global: { readonly sortInWindowOnOpen?: unknown } | null | undefined): boolean =>
  global?.sortInWindowOnOpen === false;
