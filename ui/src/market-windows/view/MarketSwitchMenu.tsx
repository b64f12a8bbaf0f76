import { useEffect, useRef, useState } from 'react';
import { IoChevronDown, IoStar } from 'react-icons/io5';
import { toast } from 'react-toastify';
import { useServices } from '../../app/providers/Services';
import { useLoading } from '../../kit';
import { useCore } from '../../session';
import { emit, invoke } from '../../shell';
import { useFavouriteMarketTypes, useUserSettings } from '../../storage';
import { buildMarketWindowTitle } from '../../utils';
import { useMarketFunctions } from '../MarketFunctionsContext';
import type { WindowMarket } from '../marketShape';
import { MAIN_LABEL } from '../windowLabels';
import { eventMarketLabel, isFavouriteType, orderEventMarkets, type EventMarket } from './infoBarModel';

type Market = EventMarket & WindowMarket;

/** The market's name as a button; its menu lists the event's other markets to switch to. */
export function MarketSwitchMenu({ market, eventId, eventTypeId }: { market: Market; eventId: string; eventTypeId: string }) {
  const { marketService } = useServices();
  const { exchangeToken, exchange } = useCore();
  const { settings } = useUserSettings();
  const { favouriteMarketTypes } = useFavouriteMarketTypes();
  const { openMarket, isMarketViewWindow } = useMarketFunctions();
  const { stopLoading } = useLoading();
  const [markets, setMarkets] = useState<readonly Market[]>([]);
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const locale = settings.global?.language;
  const name = String(market.marketName ?? '');
  // The session's fields are read when asking, so a change of them does not ask again.
  const session = useRef({ exchangeToken, exchange });
  session.current = { exchangeToken, exchange };

  useEffect(() => {
    const service = marketService as { getSingleEventInfo?: (args: Readonly<Record<string, unknown>>) => Promise<unknown> } | null;
    if (!eventId || typeof service?.getSingleEventInfo !== 'function') return undefined;
    let live = true;
    service.getSingleEventInfo({ eventId, ...session.current, locale }).then(
      (found: unknown) => live && setMarkets(Array.isArray(found) ? (found as Market[]) : []),
      (error: unknown) => console.error('Error fetching markets:', error),
    );
    return () => {
      live = false;
    };
  }, [marketService, eventId, locale]);

  useEffect(() => {
    if (!open) return undefined;
    const close = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    window.addEventListener('mousedown', close);
    return () => window.removeEventListener('mousedown', close);
  }, [open]);

  const pick = async (picked: Market) => {
    setOpen(false);
    try {
      if (isMarketViewWindow) {
        await invoke('plugin:window|set_focus', { label: MAIN_LABEL });
        await emit('open-market-from-undock', { market: picked });
      } else {
        await openMarket(picked);
      }
    } catch (error) {
      toast.error(`error ${error instanceof Error ? error.message : String(error)}`);
    } finally {
      stopLoading();
    }
  };

  const ordered = markets.length > 1 ? orderEventMarkets(markets, favouriteMarketTypes) : [];
  return (
    <div ref={box} className="relative min-w-0">
      <button
        type="button"
        data-testid="slim-market-switch"
        title={name}
        className="flex min-w-0 items-center gap-1 truncate rounded px-1 text-[12px] font-semibold text-white hover:bg-white/10"
        onClick={() => setOpen((shown) => !shown)}
      >
        <span className="truncate">{buildMarketWindowTitle(market, name)}</span>
        <IoChevronDown size={11} aria-hidden />
      </button>
      {open ? (
        <ul data-testid="slim-market-switch-menu" className="qx-panel absolute left-0 top-full z-50 mt-1 max-h-72 min-w-52 overflow-auto py-1 text-[12px]">
          {ordered.length === 0 ? (
            <li className="px-2 py-1 text-[var(--qx-t2)]">{name}</li>
          ) : (
            ordered.map((item) => (
              <li key={String(item.marketId)}>
                <button
                  type="button"
                  className="flex w-full items-center gap-1.5 px-2 py-1 text-left hover:bg-[var(--qx-s3)]"
                  onClick={() => void pick(item)}
                >
                  <IoStar size={10} aria-hidden style={{ color: '#facc15', visibility: isFavouriteType(item, favouriteMarketTypes) ? 'visible' : 'hidden' }} />
                  <span className="truncate">{eventMarketLabel(item, eventTypeId)}</span>
                </button>
              </li>
            ))
          )}
        </ul>
      ) : null}
    </div>
  );
}
