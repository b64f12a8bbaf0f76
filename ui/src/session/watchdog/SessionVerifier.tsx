import { useEffect, useRef } from 'react';
import { clearTimeout, setTimeout } from 'worker-timers';
import { useModal } from '../../kit';
import { currentWindowLabel, emit, invoke, listen, logConnEvent, MAIN_WINDOW_LABEL, parseEventPayload } from '../../utils';
import { ClockSkewWatcher } from '../ClockSkewWatcher';
import { SESSION_ALIVE_EVENT } from '../KeepAliveLoop';
import type { KeepAliveRun } from '../keepAliveScheduler';
import { keepAliveScheduler } from '../page';
import { SessionExpiredModal } from './SessionExpiredModal';
import { createSessionWatchdog, SESSION_DEAD_EVENT, type SessionWatchdog } from './sessionWatchdog';
import { StreamNotice } from './StreamNotice';

function BlockedNotice({ onClose }: { onClose: () => void }) {
  return <StreamNotice onClose={onClose} testId="stream-blocked-modal" titleKey="network.blockedTitle" messageKey="network.blockedMessage" />;
}

function CappedNotice({ onClose, count }: { onClose: () => void; count: number }) {
  return (
    <StreamNotice onClose={onClose} testId="markets-capped-modal" titleKey="network.marketsCappedTitle" messageKey="network.marketsCappedMessage" count={count} />
  );
}

/** The session health watchdog of the main window; other windows render nothing here. */
export function SessionVerifier({ service }: { service: { readonly keepAliveToken: KeepAliveRun } | null }) {
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;
  const modal = useModal();
  const live = useRef({ modal, service });
  live.current = { modal, service };
  const watchdog = useRef<SessionWatchdog | null>(null);
  watchdog.current ??= createSessionWatchdog({
    now: Date.now,
    log: logConnEvent,
    verify: () => keepAliveScheduler.request({ reason: 'verify', fallbackRun: live.current.service?.keepAliveToken }),
    restartStream: () => invoke('restart_stream'),
    emitDead: () => emit(SESSION_DEAD_EVENT),
    hasAccountService: () => live.current.service !== null,
    setTimer: (run, ms) => setTimeout(run, ms),
    clearTimer: (handle) => {
      if (handle !== null) clearTimeout(handle as number);
    },
    modals: {
      anyOpen: () => live.current.modal.isOpen,
      expiredOpen: () => live.current.modal.isOpen && live.current.modal.Component === (SessionExpiredModal as unknown),
      openExpired: () =>
        live.current.modal.openModal({
          Component: SessionExpiredModal,
          componentProps: { onClose: live.current.modal.closeModal },
          dismissable: false,
          blurBackground: true,
        }),
      closeExpired: () => live.current.modal.closeModal(),
      openBlocked: () => live.current.modal.openModal({ Component: BlockedNotice, componentProps: { onClose: live.current.modal.closeModal } }),
      openCapped: (count) =>
        live.current.modal.openModal({ Component: CappedNotice, componentProps: { onClose: live.current.modal.closeModal, count } }),
    },
    warn: (...parts) => console.warn(...parts),
  });

  useEffect(() => {
    if (!isMain) return undefined;
    const dog = watchdog.current!;
    const stops = [
      listen('stream-logout', () => void dog.onStreamLogout('stream')),
      listen(SESSION_ALIVE_EVENT, () => dog.onSessionAlive()),
      listen('stream-retry-later', () => dog.onRetryLater()),
      listen('is-connected', () => dog.onConnected()),
      listen('stream-markets-capped', (event) => dog.onMarketsCapped(parseEventPayload(event))),
    ];
    return () => stops.forEach((stop) => void stop.then((unlisten) => unlisten(), () => undefined));
  }, [isMain]);
  return isMain ? <ClockSkewWatcher /> : null;
}
