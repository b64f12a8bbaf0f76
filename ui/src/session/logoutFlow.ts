import type { StoredJurisdiction } from './jurisdiction';

export const CLOSE_GUARD_RELEASE_EVENT = 'close-guard-release';
const MAIN = 'main';

export interface LogoutFlowDeps {
  readonly log: (event: string, detail: string) => void;
  readonly setBlockUpdates: (blocked: boolean) => void;
  readonly emit: (event: string, payload: unknown) => Promise<void>;
  readonly windowLabels: () => Promise<readonly string[]>;
  readonly closeWindow: (label: string) => Promise<void>;
  readonly invoke: (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;
  readonly resetCore: (options: { keepUsername?: boolean }) => void;
  readonly sendLogout: (session: { exchangeToken: string; exchange: StoredJurisdiction }) => Promise<void>;
}

export interface LogoutRequest {
  readonly exchangeToken?: string | null;
  readonly exchange?: StoredJurisdiction;
  readonly keepUsername?: boolean;
  readonly reason?: string;
}

/** Ends the session: other windows closed, "main" brought forward, the core reset, the stream stopped, the exchange told. */
export async function logoutUser(deps: LogoutFlowDeps, { exchangeToken, exchange, keepUsername = false, reason }: LogoutRequest): Promise<void> {
  deps.log('logout', `reason=${reason || 'unspecified'} keepUsername=${keepUsername ? 1 : 0}`);
  deps.setBlockUpdates(false);
  await deps.emit(CLOSE_GUARD_RELEASE_EVENT, {}).catch((error: unknown) => console.error('Error releasing close guards:', error));
  const labels = await deps.windowLabels().catch(() => [] as readonly string[]);
  for (const label of labels.filter((l) => l !== MAIN)) {
    await deps.closeWindow(label).catch((error: unknown) => console.error(`Error closing ${label}:`, error));
  }
  await deps.invoke('plugin:window|unminimize', { label: MAIN }).catch(() => undefined);
  await deps.invoke('plugin:window|set_focus', { label: MAIN }).catch(() => undefined);
  deps.resetCore({ keepUsername });
  await deps.invoke('stop_stream').catch((error: unknown) => console.error('stop_stream failed:', error));
  if (exchangeToken && exchange) {
    deps.sendLogout({ exchangeToken, exchange }).catch((error: unknown) => console.error('Logout request failed:', error));
  }
}
