import { useMemo } from 'react';
import { useCore } from '../../session';
import { useUserSettings } from '../../storage';
import { makeMarketRequests } from './makeMarketRequests';

/** The market request service of this window's session, in the user's language; nothing while logged out. */
export function useMarketRequests() {
  const { isLoggedIn, exchangeToken, exchange } = useCore();
  const { settings } = useUserSettings();
  const locale = settings.global.language || 'en';
  return useMemo(
    () => (isLoggedIn ? makeMarketRequests({ exchangeToken, exchange, locale }) : undefined),
    [isLoggedIn, exchangeToken, exchange, locale],
  );
}
