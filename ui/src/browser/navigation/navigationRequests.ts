import { buildExchangeHeaders, type StoredJurisdiction } from '../../session';
import { fetch } from '../../utils/http';
import type { NavigationEvent, NavigationNode } from './navigationNode';

/** The exchange reads the navigation needs: the menu's sports and the two event lists. */
export interface NavigationRequests {
  readonly getNavigationMarketsInfo: () => Promise<readonly NavigationNode[]>;
  readonly getInLiveEvents: () => Promise<readonly NavigationEvent[]>;
  readonly getInPlayEnabledEvents: () => Promise<readonly NavigationEvent[]>;
}

export interface NavigationSession {
  readonly exchangeToken: string;
  readonly exchange: StoredJurisdiction;
  readonly locale?: string;
}

type Fetch = typeof fetch;

async function listEvents(
  session: NavigationSession,
  filter: Record<string, unknown>,
  flag: 'inPlay' | 'inPlayEnabled',
  send: Fetch,
): Promise<readonly NavigationEvent[]> {
  const { exchange, exchangeToken, locale = 'en' } = session;
  const response = await send<{ result?: readonly { event?: NavigationEvent }[]; error?: unknown }>(
    exchange.bettingUrl ?? '',
    {
      method: 'POST',
      headers: buildExchangeHeaders(exchangeToken, exchange.appKey ?? ''),
      body: { jsonrpc: '2.0', method: 'SportsAPING/v1.0/listEvents', params: { filter, locale }, id: 1 },
    },
  );
  if (!response?.ok || !Array.isArray(response.data?.result)) {
    throw new Error(`listEvents failed (HTTP ${response?.status ?? 0})`);
  }
  return response.data.result.flatMap((item) => (item.event ? [{ ...item.event, [flag]: true }] : []));
}

/** The three reads, made for one session through the shell's HTTP plugin. */
export function createNavigationRequests(session: NavigationSession, send: Fetch = fetch): NavigationRequests {
  const { exchange, exchangeToken, locale = 'en' } = session;
  return {
    async getNavigationMarketsInfo() {
      const url = `${exchange.baseUrl ?? ''}/exchange/betting/rest/v1/${encodeURIComponent(locale)}/navigation/menu.json`;
      const response = await send<{ children?: readonly NavigationNode[] }>(url, {
        method: 'GET',
        headers: buildExchangeHeaders(exchangeToken, exchange.appKey ?? ''),
      });
      if (!response?.ok || !Array.isArray(response.data?.children)) {
        throw new Error(`navigation menu failed (HTTP ${response?.status ?? 0})`);
      }
      return response.data.children;
    },
    getInLiveEvents: () => listEvents(session, { inPlayOnly: true }, 'inPlay', send),
    getInPlayEnabledEvents: () => listEvents(session, { turnInPlayEnabled: true }, 'inPlayEnabled', send),
  };
}
