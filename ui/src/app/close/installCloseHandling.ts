import { currentWindowLabel, listenFrom, onCloseRequested } from '../../shell';
import { releaseCloseGuard, hasCloseGuard, waitCloseGuard } from '../../market-windows';
import { closeWindowCoordinated, emit, invoke, MAIN_WINDOW_LABEL, shellWindowHandle } from '../../utils';
import { CLOSE_CONTROL_SENDERS, createCloseRequestHandler } from './closeRequestHandler';

export const CLOSE_GUARD_RELEASE = 'close-guard-release';

export function releaseApplies(payload: unknown, label: string): boolean {
  const prefix = (payload as { labelPrefix?: unknown } | null)?.labelPrefix;
  return typeof prefix !== 'string' || label.startsWith(prefix);
}

/** Every window: the close-guard release listener and the close-request handler, for the page's life. */
export async function installCloseHandling(): Promise<void> {
  const label = currentWindowLabel() ?? MAIN_WINDOW_LABEL;
  await listenFrom(CLOSE_GUARD_RELEASE, CLOSE_CONTROL_SENDERS, (event) => {
    if (releaseApplies(event.payload, label)) releaseCloseGuard();
  });
  const handler = createCloseRequestHandler({
    label,
    self: shellWindowHandle(label),
    closeWindow: closeWindowCoordinated,
    emit,
    notifyClosed: (own) => void invoke('notify_window_closed', { label: own }).catch(() => undefined),
    hasCloseGuard,
    waitCloseGuard,
    userConfirmedClose: () => window.__QX_USER_CONFIRMED_CLOSE__ === true,
  });
  await onCloseRequested(handler.handleCloseRequested);
}
