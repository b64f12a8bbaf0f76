import { keepAliveRequest, type SessionOfRequest } from './exchangeRequests';
import type { KeepAliveRun } from './keepAliveScheduler';

export interface KeepAliveRunDeps {
  readonly arm: (url: string, headers: Readonly<Record<string, string>>) => Promise<void>;
  readonly fetch: (
    url: string,
    options: { method: string; headers: Record<string, string>; signal: AbortSignal },
  ) => Promise<{ status: number; data: unknown; headers: Record<string, string> } | null>;
  readonly sampleDate: (headers: Record<string, string>) => void;
}

/**
 * One keep-alive of the session: the native side is armed with the same request first (so it
 * can take over if the page falls silent), then the page posts it itself.
 */
export function createKeepAliveRun(session: SessionOfRequest, deps: KeepAliveRunDeps): KeepAliveRun {
  return async ({ signal }) => {
    const { url, method, headers } = keepAliveRequest.get(session);
    if (!url) throw new Error('keepAlive has no URL');
    await deps.arm(url, headers);
    const response = await deps.fetch(url, { method, headers, signal });
    if (!response) throw new Error('keepAlive has no URL');
    deps.sampleDate(response.headers);
    if (response.status !== 200) throw new Error(`keepAlive http ${response.status}`);
    return keepAliveRequest.parse(response.data);
  };
}
