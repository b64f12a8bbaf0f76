import { closeWindowCoordinated, exitApp, invoke, emit, MAIN_WINDOW_LABEL, shellWindowHandle, type CloseWindow } from '../../utils';
import { CLOSE_GUARD_RELEASE } from './installCloseHandling';

export interface CloseApplicationDeps {
  readonly invoke: (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;
  readonly emit: (event: string, payload?: unknown) => Promise<void>;
  readonly closeWindow: CloseWindow;
  readonly exit: (code: number) => Promise<unknown>;
}

const shellDeps: CloseApplicationDeps = { invoke, emit, closeWindow: closeWindowCoordinated, exit: exitApp };

/** "main" last; the others in no particular order. */
export function mainLast(labels: readonly string[]): string[] {
  return [...labels.filter((label) => label !== MAIN_WINDOW_LABEL), ...labels.filter((label) => label === MAIN_WINDOW_LABEL)];
}

async function closeWindowsInOrder(labels: readonly string[], deps: CloseApplicationDeps): Promise<void> {
  for (const label of labels) {
    try {
      await deps.closeWindow(shellWindowHandle(label));
    } catch (error) {
      console.error(`Error closing ${label}:`, error);
    }
  }
}

/** After "Yes, Close": confirm natively, release every guard, close every window, then end. */
export async function closeApplication(deps: CloseApplicationDeps = shellDeps): Promise<void> {
  try {
    window.__QX_USER_CONFIRMED_CLOSE__ = true;
    await deps.invoke('confirm_app_close').catch((error: unknown) => console.error('confirm_app_close failed:', error));
    await deps.emit(CLOSE_GUARD_RELEASE, {}).catch((error: unknown) => console.error('Error releasing close guards:', error));
    const labels = await deps.invoke('plugin:window|get_all_windows');
    await closeWindowsInOrder(mainLast(Array.isArray(labels) ? labels.map(String) : []), deps);
    await deps.exit(0);
  } catch (error) {
    console.error('Error closing all windows:', error);
  }
}
