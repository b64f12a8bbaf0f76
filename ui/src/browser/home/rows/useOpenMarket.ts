import { useCallback } from 'react';
import { useNavigate } from 'react-router';
import { toast } from 'react-toastify';
import { focusMarketViewWindow, openMarketViewWindow, useMarketFunctions, type WindowMarket } from '../../../market-windows';
import { useUserSettings } from '../../../storage';
import { marketRoutePath } from '../../../utils';
import { openMarketFromBrowser } from './openMarketFromBrowser';

/** Opens a market the way the browser does; failures were already shown as a toast. */
export function useOpenMarket(): (market: WindowMarket) => Promise<void> {
  const { openMarket } = useMarketFunctions();
  const { settings } = useUserSettings();
  const navigate = useNavigate();
  return useCallback(
    (market: WindowMarket) =>
      openMarketFromBrowser(market, {
        focusMarketViewWindow,
        openMarket,
        openMarketViewWindow: (opened) => openMarketViewWindow({ settings, market: opened }),
        undockMode: settings.global?.undockMode !== false,
        goToMarket: () => navigate(marketRoutePath),
        error: (text) => void toast.error(text),
      }).catch(() => undefined),
    [openMarket, settings, navigate],
  );
}
