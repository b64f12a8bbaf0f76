import { useState } from 'react';
import { toast } from 'react-toastify';
import { useEventsNavigation } from '../../../browser';
import { ConfirmModal, useLoading, useModal } from '../../../kit';
import { useTranslator } from '../../../locales';
import { useMarket } from '../../../market-data';
import { useMarketFunctions } from '../../MarketFunctionsContext';
import { eventMarketsList, type SwitchItem } from './eventMarketsList';

export const NO_MARKET_ID_TEXT = 'to open a market there must be a market Id';

/** A drop-down of the other markets of the event; picking one opens it. */
export function MarketSwitcher({ pendingBets }: { pendingBets?: readonly unknown[] }) {
  const t = useTranslator();
  const { currentMarket } = useMarket();
  const { updatedNavigationData } = useEventsNavigation();
  const { openMarket } = useMarketFunctions();
  const { startLoading, stopLoading } = useLoading();
  const { openModal, closeModal } = useModal();
  const [open, setOpen] = useState(false);
  const marketId = String(currentMarket?.id ?? currentMarket?.marketId ?? '');
  const marketName = String(currentMarket?.marketName ?? '');
  const { items, inert } = eventMarketsList(updatedNavigationData, marketId, marketName);

  const openItem = async (item: SwitchItem) => {
    startLoading();
    try {
      await openMarket({ marketId: item.id, id: item.id, marketName: item.name } as never);
    } catch (error) {
      toast.error(`error ${error instanceof Error ? error.message : String(error)}`);
    } finally {
      stopLoading();
    }
  };
  const pick = (item: SwitchItem) => {
    setOpen(false);
    if (inert) return;
    if (!item.id) {
      toast.error(NO_MARKET_ID_TEXT);
      return;
    }
    if (pendingBets && pendingBets.length > 0) {
      openModal({
        Component: ConfirmModal,
        componentProps: {
          onClose: closeModal,
          title: t('warnings.replaceMarketTitle'),
          description: t('warnings.replaceMarketText'),
          confirmText: t('warnings.replaceMarketConfirm'),
          cancelText: t('shared.cancel'),
          confirmCallback: () => void openItem(item),
        },
      });
      return;
    }
    void openItem(item);
  };

  return (
    <div className="relative">
      <button type="button" data-testid="market-switcher" className="flex items-center gap-1 rounded bg-primary-900 px-2 py-0.5 text-xs" onClick={() => setOpen((o) => !o)}>
        <span className="truncate" style={{ maxWidth: '15vw' }}>{marketName}</span>▾
      </button>
      {open ? (
        <ul className="absolute right-0 z-20 mt-1 w-56 rounded bg-[var(--qx-s2)] py-1 shadow">
          {items.map((item, index) => (
            <li key={item.id ?? index}>
              <button type="button" className="w-full truncate px-2 py-1 text-left text-xs hover:bg-[var(--qx-s3)]" onClick={() => pick(item)}>
                {item.name}
              </button>
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}
