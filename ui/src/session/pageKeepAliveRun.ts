import { fetch } from '../utils';
import { sampleServerDate } from './clockSkew';
import type { SessionOfRequest } from './exchangeRequests';
import { createKeepAliveRun } from './keepAliveRun';
import type { KeepAliveRun, KeepAliveScheduler } from './keepAliveScheduler';
import { clockSkewTracker } from './page';

/** The keep-alive of a session as this page sends it: armed natively first, its Date header sampled. */
export function pageKeepAliveRun(session: SessionOfRequest, scheduler: KeepAliveScheduler): KeepAliveRun {
  return createKeepAliveRun(session, {
    arm: scheduler.armNativeKeepAlive,
    fetch: (url, options) => fetch(url, options),
    sampleDate: (headers) => void sampleServerDate(clockSkewTracker, headers),
  });
}
