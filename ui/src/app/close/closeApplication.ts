import {
  CLOSE_FINAL_DEADLINE_MS, closeWindowCoordinated, emit, exitApp, invoke, MAIN_WINDOW_LABEL, shellWindowHandle, type CloseWindow,
} from '../../utils';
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

const GONE_POLL_MS = 50;

async function openLabels(deps: CloseApplicationDeps): Promise<string[]> {
  const labels = await deps.invoke('plugin:window|get_all_windows');
  return Array.isArray(labels) ? labels.map(String) : [];
}

// The close call returns once the window has been asked; the window then runs its own
// coordinated close. Waiting for it to go keeps "main" the last window closed.
async function untilGone(label: string, deps: CloseApplicationDeps): Promise<void> {
  const deadline = Date.now() + CLOSE_FINAL_DEADLINE_MS;
  while (Date.now() < deadline && (await openLabels(deps)).includes(label)) {
    await new Promise((resolve) => setTimeout(resolve, GONE_POLL_MS));
  }
}

async function closeWindowsInOrder(labels: readonly string[], deps: CloseApplicationDeps): Promise<void> {
  for (const label of labels) {
    try {
      await deps.closeWindow(shellWindowHandle(label));
      if (label !== MAIN_WINDOW_LABEL) await untilGone(label, deps);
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
    await closeWindowsInOrder(mainLast(await openLabels(deps)), deps);
    await deps.exit(0);
  } catch (error) {
    console.error('Error closing all windows:', error);
  }
}
