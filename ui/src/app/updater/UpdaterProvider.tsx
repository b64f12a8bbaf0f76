import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { checkForUpdate, relaunch, type DownloadEvent, type Update } from '../../shell';
import { getCurrentVersion, invoke, useOnlineStatus } from '../../utils';
import { useMainWindow } from '../providers/MainWindow';
import { isSuspectedDowngrade } from './downgrade';

export const UPDATE_CHECK_INTERVAL_MS = 3_600_000;

export interface DownloadState {
  readonly status: 'idle' | 'downloading' | 'error';
  readonly percent: number;
  readonly message: string;
}

export interface UpdaterValue {
  readonly hasUpdate: boolean;
  readonly version: string | null;
  readonly currentVersion: string | null;
  readonly downloadState: DownloadState;
  readonly install: () => Promise<void>;
  readonly dismissed: boolean;
  readonly dismiss: () => void;
}

const IDLE: DownloadState = { status: 'idle', percent: 0, message: '' };

const UpdaterContext = createContext<UpdaterValue | null>(null);

const errorMessage = (error: unknown) => String((error as { message?: unknown } | null)?.message ?? error ?? '');

/** Checks for updates in the main window only: at start, when the connection comes back, and hourly. */
export function UpdaterProvider({ children }: { children: ReactNode }) {
  const { isMainWindow } = useMainWindow();
  const online = useOnlineStatus().isOnline;
  const [update, setUpdate] = useState<Update | null>(null);
  const [downloadState, setDownloadState] = useState<DownloadState>(IDLE);
  const [dismissed, setDismissed] = useState(false);
  const checking = useRef(false);

  const check = useCallback(async () => {
    if (checking.current || !navigator.onLine) return;
    checking.current = true;
    try {
      const appVersion = await getCurrentVersion().catch(() => 'unknown');
      const found = await checkForUpdate();
      if (!found) {
        console.debug('[updater] no update available');
        setUpdate(null);
        return;
      }
      const floor = await invoke<string>('min_supported_version').catch(() => null);
      if (isSuspectedDowngrade(found, appVersion === 'unknown' ? undefined : appVersion, floor)) {
        console.warn('[updater] refused suspected downgrade manifest', found.version);
        setUpdate(null);
        return;
      }
      setUpdate((earlier) => (earlier && earlier.version === found.version ? earlier : found));
    } catch (error) {
      console.error('[updater] check failed', error);
    } finally {
      checking.current = false;
    }
  }, []);

  useEffect(() => {
    if (!isMainWindow) return;
    void check();
  }, [isMainWindow, online, check]);

  useEffect(() => {
    if (!isMainWindow) return;
    const timer = setInterval(() => void check(), UPDATE_CHECK_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [isMainWindow, check]);

  const install = useCallback(async () => {
    if (!update) return;
    setDownloadState({ status: 'downloading', percent: 0, message: '' });
    let total = 0;
    let downloaded = 0;
    const showPercent = (percent: number) => setDownloadState({ status: 'downloading', percent, message: '' });
    try {
      await update.downloadAndInstall((event: DownloadEvent) => {
        if (event.event === 'Started') {
          total = event.data.contentLength ?? 0;
          showPercent(0);
        } else if (event.event === 'Progress') {
          downloaded += event.data.chunkLength;
          showPercent(total > 0 ? Math.min(100, Math.round((downloaded / total) * 100)) : 0);
        } else {
          showPercent(100);
        }
      });
      await relaunch();
    } catch (error) {
      setDownloadState({ status: 'error', percent: 0, message: errorMessage(error) });
      console.error('[updater] install failed', error);
    }
  }, [update]);

  const value = useMemo<UpdaterValue>(
    () => ({
      hasUpdate: update !== null,
      version: update?.version ?? null,
      currentVersion: update?.currentVersion ?? null,
      downloadState,
      install,
      dismissed,
      dismiss: () => setDismissed(true),
    }),
    [update, downloadState, install, dismissed],
  );
  return <UpdaterContext.Provider value={value}>{children}</UpdaterContext.Provider>;
}

export function useUpdater(): UpdaterValue {
  const value = useContext(UpdaterContext);
  if (!value) throw new Error('useUpdater must be used within an UpdaterProvider');
  return value;
}
