import { logConnEvent } from '../../utils';

function wasReloaded(): boolean {
  const [entry] = performance.getEntriesByType?.('navigation') ?? [];
  return (entry as PerformanceNavigationTiming | undefined)?.type === 'reload';
}

/** A reloaded or restarted main window keeps the session it had; says so in the log. */
export function reportRecovery(): void {
  const reloaded = wasReloaded();
  if (!reloaded && window.__QX_LAUNCH_IS_RECOVERY__ !== true) return;
  logConnEvent('main-recovered', `via=${reloaded ? 'reload' : 'restart'} session=kept`);
}
