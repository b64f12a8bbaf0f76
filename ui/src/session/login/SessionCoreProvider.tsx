import { useMemo, type ReactNode } from 'react';
import { clearTimeout, setTimeout } from 'worker-timers';
import { useModal } from '../../kit';
import { fetch, invoke, listenScoped, logConnEvent } from '../../utils';
import { CoreProvider, useCore } from '../CoreProvider';
import type { LoginNotices } from '../loginSteps';
import { createLoginSteps } from './createLoginSteps';
import { BlockingAlert, BrazilMigrationNotice, GeoLocationNotice, ItalyClosedNotice, PasswordChangeNotice } from './LoginNotices';

/** The session core with the exchange's sign-on calls and the notices they may open. */
export function SessionCoreProvider({ children, communityUrl }: { children: ReactNode; communityUrl: string }) {
  const { openModal, closeModal } = useModal();
  const steps = useMemo(() => {
    const notices: LoginNotices = {
      blockingAlert: (text) =>
        openModal({ Component: BlockingAlert, componentProps: { text, onClose: closeModal }, dismissable: false }),
      geoLocation: () => openModal({ Component: GeoLocationNotice, componentProps: { onClose: closeModal } }),
      brazilMigration: () => openModal({ Component: BrazilMigrationWithRow, componentProps: { onClose: closeModal } }),
      passwordChange: () => openModal({ Component: PasswordChangeNotice, componentProps: { onClose: closeModal } }),
      italyClosed: () => openModal({ Component: ItalyClosedNotice, componentProps: { onClose: closeModal, communityUrl } }),
    };
    return createLoginSteps({
      invoke: (command, args) => invoke(command, args),
      formFetch: (url, options) => fetch(url, options),
      accountFetch: (url, options) => fetch(url, options),
      interactive: {
        invoke: (command, args) => invoke(command, args),
        listen: (event, handler) => listenScoped(event, (e) => handler(e.payload)),
        log: logConnEvent,
        setTimer: (run, ms) => setTimeout(run, ms),
        clearTimer: (handle) => clearTimeout(handle as number),
      },
      notices,
    });
  }, [openModal, closeModal, communityUrl]);
  return <CoreProvider loginSteps={steps}>{children}</CoreProvider>;
}

function BrazilMigrationWithRow({ onClose }: { onClose: () => void }) {
  const { exchange } = useCore();
  return <BrazilMigrationNotice onClose={onClose} exchange={exchange} />;
}
