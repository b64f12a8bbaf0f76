import { useEffect, useState } from 'react';
import { useTranslator } from '../../locales';
import { currentWindowLabel, listen, MAIN_WINDOW_LABEL } from '../../utils';
import { useCore } from '../CoreProvider';
import { SESSION_ALIVE_EVENT } from '../KeepAliveLoop';
import { SESSION_DEAD_EVENT } from './sessionWatchdog';

/** In windows other than "main": the prices here are not live while the session is dead. */
export function SessionDeadBanner() {
  const t = useTranslator();
  const { exchangeToken } = useCore();
  const [dead, setDead] = useState(false);
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;
  useEffect(() => {
    if (isMain) return undefined;
    const stops = [listen(SESSION_DEAD_EVENT, () => setDead(true)), listen(SESSION_ALIVE_EVENT, () => setDead(false))];
    return () => stops.forEach((stop) => void stop.then((unlisten) => unlisten(), () => undefined));
  }, [isMain]);
  useEffect(() => setDead(false), [exchangeToken]);
  if (isMain || !dead) return null;
  return (
    <div
      role="status"
      data-testid="session-dead-banner"
      className="fixed inset-x-0 top-[var(--qx-titlebar-h)] z-[9998] bg-[var(--qx-danger)] px-3 py-1 text-xs text-white"
    >
      {t('network.sessionDeadWindowBanner')}
    </div>
  );
}
