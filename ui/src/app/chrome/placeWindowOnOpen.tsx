import { useEffect } from 'react';
import { sortInWindow } from '../../market-windows';
import { currentWindowLabel } from '../../shell';
import { MAIN_WINDOW_LABEL } from '../../utils';

export interface PlacementSettings {
  global?: { sortInWindowOnOpen?: boolean; saveVerticalSizeOnOpen?: boolean };
}

function storedSettings(): PlacementSettings {
  try {
    return (JSON.parse(localStorage.getItem('settings') ?? '{}') as PlacementSettings | null) ?? {};
  } catch {
    return {};
  }
}

/** A window other than "main" moves once, at start, to the free place beside the others. */
export async function placeWindowOnOpen(label: string, settings: PlacementSettings): Promise<void> {
  if (label === MAIN_WINDOW_LABEL || settings.global?.sortInWindowOnOpen === false) return;
  await sortInWindow({ keepY: settings.global?.saveVerticalSizeOnOpen === true });
}

export function PlaceWindowOnOpen() {
  useEffect(() => {
    void placeWindowOnOpen(currentWindowLabel() ?? MAIN_WINDOW_LABEL, storedSettings());
  }, []);
  return null;
}
