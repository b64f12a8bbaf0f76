import { useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'react-toastify';
import { useTranslator } from '../locales';
import { currentWindowLabel, emit, logConnEvent, MAIN_WINDOW_LABEL, useInterval, useOnlineStatus } from '../utils';
import { useCore } from './CoreProvider';
import { keepAliveIntervalMs, drawIntervalFactor } from './keepAliveInterval';
import type { KeepAliveScheduler } from './keepAliveScheduler';
import { keepAliveScheduler } from './page';
import { pageKeepAliveRun } from './pageKeepAliveRun';

export const SESSION_ALIVE_EVENT = 'session-alive';

/**
 * Keeps the session token alive from the main window: a tick every interval, a probe once per
 * token, and a reset of the scheduler whenever the token changes or the session ends. Renders
 * nothing; other windows do nothing.
 */
export function KeepAliveLoop({ scheduler = keepAliveScheduler }: { scheduler?: KeepAliveScheduler }) {
  const core = useCore();
  const t = useTranslator();
  const { browserOnline } = useOnlineStatus();
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;
  const [factor] = useState(() => drawIntervalFactor());
  const intervalMs = keepAliveIntervalMs(core.exchange, factor);
  const { exchangeToken, vendorClientId, exchange, isLoggedIn, shouldBlockUpdates } = core;

  const run = useMemo(() => pageKeepAliveRun({ exchangeToken: exchangeToken ?? '', exchange }, scheduler), [exchangeToken, exchange, scheduler]);
  useEffect(() => {
    if (!isMain) return;
    scheduler.configure({
      run,
      tag: () => `ssoidLen=${(exchangeToken ?? '').trim().length} vcid=${vendorClientId || '?'}`,
      intervalMs,
    });
  });

  const live = useRef({ isLoggedIn, online: browserOnline, t });
  live.current = { isLoggedIn, online: browserOnline, t };
  const noticeShown = useRef(false);

  const tick = useRef(async (reason: string) => {
    if (!isMain || !live.current.isLoggedIn || shouldBlockUpdates.current) return;
    try {
      const result = await scheduler.request({ reason });
      if (result.status === 'alive' && !result.fromCache) {
        await emit(SESSION_ALIVE_EVENT, { source: reason }).catch(() => undefined);
      }
      if (reason === 'boot' && result.status === 'failed' && !scheduler.hasEverSucceeded() && !noticeShown.current) {
        noticeShown.current = true;
        const { online, t: translate } = live.current;
        logConnEvent('keepalive-boot-notice', `offline=${online ? 0 : 1}`);
        toast.error(translate(online ? 'network.sessionUnverified' : 'network.sessionOffline'), { autoClose: false });
      }
    } catch (error) {
      console.error('[keepAlive] request threw:', error);
    }
  });

  useInterval(() => void tick.current('interval'), isMain && isLoggedIn ? intervalMs : null);

  const token = isLoggedIn ? exchangeToken : null;
  useEffect(() => {
    if (!isMain) return;
    scheduler.reset(token);
    noticeShown.current = false;
    if (token && scheduler.shouldBootProbe(token)) void tick.current('boot');
  }, [isMain, token, scheduler]);

  return null;
}
