import { useEffect, useMemo } from 'react';
import { IoInformationCircleOutline, IoFlashOutline, IoPinOutline } from 'react-icons/io5';
import { useMainWindow } from '../../app/providers/MainWindow';
import { titleBarActionOrder } from '../../app/chrome/titleBarLayout';
import { useTranslator } from '../../locales';
import { useMarketSelector } from '../../market-data';
import { createLocationService } from '../../palette';
import { useCore } from '../../session';
import { invoke } from '../../shell';
import { getTotalMatched } from '../../utils';
import { useTitleBar } from '../TitleBarContext';
import { useWindowWidth } from '../../utils/useWindowWidth';

const NARROW_TOTAL_PX = 420;

function TitleBarTotalMatched() {
  const t = useTranslator();
  const { currencyCode } = useCore();
  const width = useWindowWidth();
  const total = useMarketSelector((value) => (value?.currentMarket ? getTotalMatched(value.currentMarket as never) : 0));
  const money = useMemo(() => createLocationService({ currencyCode }), [currencyCode]);
  if (width <= NARROW_TOTAL_PX) return null;
  return (
    <span data-testid="titlebar-total-matched" title={t('market.totalMatched')} className="text-[11px] tabular-nums text-[var(--qx-t2)]">
      {money.formatCurrency(total, 0, true)}
    </span>
  );
}

/** The market view's title-bar buttons: total matched, the bar toggles and always on top. */
export function useMarketViewTitleBar({ isMain, infoBar, onToggleInfoBar, triggersBar, onToggleTriggersBar, ladderMode }: {
  isMain: boolean;
  infoBar: boolean;
  onToggleInfoBar: () => void;
  triggersBar: boolean;
  onToggleTriggersBar: () => void;
  ladderMode: boolean;
}) {
  const t = useTranslator();
  const { addAction, removeAction } = useTitleBar();
  const { alwaysOnTop, setAlwaysOnTop } = useMainWindow();

  useEffect(() => {
    if (isMain) return undefined;
    addAction({ id: 'total-matched', order: titleBarActionOrder.totalMatched, Component: TitleBarTotalMatched });
    return () => removeAction('total-matched');
  }, [isMain, addAction, removeAction]);

  useEffect(() => {
    addAction({
      id: 'toggle-info-bar', order: titleBarActionOrder.infoBar, label: t('titleBar.infoBar'), icon: IoInformationCircleOutline,
      tone: infoBar ? 'on' : undefined, active: infoBar, hideWhenCollapsed: true, onClick: onToggleInfoBar,
    });
    return () => removeAction('toggle-info-bar');
  }, [t, infoBar, onToggleInfoBar, addAction, removeAction]);

  useEffect(() => {
    if (!ladderMode) return undefined;
    addAction({
      id: 'toggle-triggers-bar', order: titleBarActionOrder.triggersBar, label: t('titleBar.triggersBar'), icon: IoFlashOutline,
      tone: triggersBar ? 'arm' : undefined, active: triggersBar, hideWhenCollapsed: true, onClick: onToggleTriggersBar,
    });
    return () => removeAction('toggle-triggers-bar');
  }, [t, ladderMode, triggersBar, onToggleTriggersBar, addAction, removeAction]);

  useEffect(() => {
    addAction({
      id: 'toggle-always-on-top', order: titleBarActionOrder.alwaysOnTop, label: t('runner.alwaysOnTop'), icon: IoPinOutline,
      tone: alwaysOnTop ? 'warn' : undefined, active: alwaysOnTop,
      onClick: () => {
        const next = !alwaysOnTop;
        invoke('plugin:window|set_always_on_top', { value: next }).then(
          () => setAlwaysOnTop(next),
          (error: unknown) => console.error('Error setting always on top:', error),
        );
      },
    });
    return () => removeAction('toggle-always-on-top');
  }, [t, alwaysOnTop, setAlwaysOnTop, addAction, removeAction]);
}
