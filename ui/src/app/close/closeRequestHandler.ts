import type { CloseRequest } from '../../shell';
import { MAIN_WINDOW_LABEL, type ClosableWindow, type CloseWindow } from '../../utils';
import { isMarketChartsLabel, isMarketViewLabel, marketIdOfLabel } from './windowKinds';

export type WindowCloseState = 'idle' | 'confirming' | 'draining' | 'ready';

export const SHOW_CLOSE_CONFIRMATION = 'show-close-confirmation';

/** Who may send the close flow's control events: the native side and the main window. */
export const CLOSE_CONTROL_SENDERS: readonly (string | null)[] = [null, MAIN_WINDOW_LABEL];

export interface CloseRequestDeps {
  readonly label: string;
  readonly self: ClosableWindow;
  readonly closeWindow: CloseWindow;
  readonly emit: (event: string, payload?: unknown) => Promise<void>;
  readonly notifyClosed: (label: string) => void;
  readonly hasCloseGuard: () => boolean;
  readonly waitCloseGuard: () => Promise<boolean>;
  readonly userConfirmedClose: () => boolean;
}

/** What a window does when it is asked to close; the state says how far a close has got. */
export function createCloseRequestHandler(deps: CloseRequestDeps) {
  let state: WindowCloseState = 'idle';
  const { label } = deps;

  const rearm = () => {
    state = 'idle';
    deps.notifyClosed(label);
  };

  // Sent and answered before the close is carried out: a notice sent from a window being destroyed is lost.
  async function announceDeparture(): Promise<void> {
    const marketId = marketIdOfLabel(label);
    const events = isMarketViewLabel(label)
      ? ['market-undock-window-closed', 'market-window-closed']
      : isMarketChartsLabel(label)
        ? ['charts-window-closing']
        : [];
    for (const event of events) {
      try {
        await deps.emit(event, { marketId });
      } catch (error) {
        console.error(`${event} emit failed:`, error);
      }
    }
  }

  async function closeFromIdle(): Promise<void> {
    if (deps.hasCloseGuard()) {
      state = 'confirming';
      let yes = true;
      try {
        yes = await deps.waitCloseGuard();
      } catch (error) {
        console.error('close guard error:', error);
      }
      if (!yes) {
        rearm();
        return;
      }
    }
    state = 'draining';
    await announceDeparture();
    try {
      await deps.closeWindow(deps.self, { beforeClose: () => (state = 'ready') });
      if (state === 'draining') {
        console.warn('self-close resolved without proceeding to teardown; re-arming');
        rearm();
      }
    } catch (error) {
      console.error('self-close error:', error);
      state = 'idle';
    }
  }

  function handleCloseRequested(request: CloseRequest): void {
    if (deps.userConfirmedClose()) return;
    if (label === MAIN_WINDOW_LABEL) {
      request.preventDefault();
      deps.emit(SHOW_CLOSE_CONFIRMATION).catch((error: unknown) => console.error(`${SHOW_CLOSE_CONFIRMATION} emit failed:`, error));
      return;
    }
    if (state === 'ready') return;
    request.preventDefault();
    if (state !== 'idle') return;
    void closeFromIdle();
  }

  return { handleCloseRequested, windowCloseState: () => state };
}
