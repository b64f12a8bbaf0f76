import { invoke, listen } from './bridge';

/** What the shell reports while an update downloads. */
export type DownloadEvent =
  | { event: 'Started'; data: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

export interface UpdateManifestJson {
  version?: string;
  platforms?: Record<string, { url?: string; signature?: string }>;
  [key: string]: unknown;
}

/** An update the shell found and will install only after verifying its signature. */
export interface Update {
  readonly rid: number;
  readonly version: string;
  readonly currentVersion: string;
  readonly date: string | null;
  readonly body: string | null;
  readonly rawJson: UpdateManifestJson;
  downloadAndInstall(onEvent?: (event: DownloadEvent) => void): Promise<void>;
}

interface UpdateMetadata {
  rid: number;
  version: string;
  currentVersion: string;
  date: string | null;
  body: string | null;
  rawJson: UpdateManifestJson;
}

export const UPDATER_PROGRESS_EVENT = 'updater://download-progress';

let nextProgressId = 1;

async function downloadAndInstall(rid: number, onEvent?: (event: DownloadEvent) => void): Promise<void> {
  const id = nextProgressId++;
  const stop = await listen<DownloadEvent & { id: unknown }>(UPDATER_PROGRESS_EVENT, (e) => {
    // Only the shell itself reports progress; a page's emit carries its own label as source.
    if (e.source !== null || e.payload.id !== id) return;
    const { id: _id, ...event } = e.payload;
    onEvent?.(event as DownloadEvent);
  });
  try {
    await invoke('plugin:updater|download_and_install', { rid, onEvent: id });
  } finally {
    stop();
  }
}

/** The newer version the configured manifest offers, or null. */
export async function checkForUpdate(): Promise<Update | null> {
  const found = await invoke<UpdateMetadata | null>('plugin:updater|check');
  if (!found) return null;
  return { ...found, downloadAndInstall: (onEvent) => downloadAndInstall(found.rid, onEvent) };
}

export async function relaunch(): Promise<void> {
  await invoke('plugin:process|restart');
}
