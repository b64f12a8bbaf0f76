import { useEffect, useMemo, useRef, useState } from 'react';
import { FaDiscord, FaFire, FaTelegramPlane } from 'react-icons/fa';
import { IoAnalytics, IoEye, IoEyeOff, IoLogOutOutline, IoSettingsOutline } from 'react-icons/io5';
import { toast } from 'react-toastify';
import { useNavigate } from 'react-router';
import { Button, ConfirmModal, Tooltip, useModal } from '../../kit';
import { i18n, useTranslator } from '../../locales';
import { createLocationService } from '../../palette';
import { useUserSettings } from '../../storage';
import { appLogoUrl, listen, openExternalUrl } from '../../utils';
import { useCore } from '../CoreProvider';
import { buildPromotionsUrl } from '../exchangeUrls';
import { accountFigures } from './accountFigures';
import { useAccount } from './AccountProvider';

export const TOP_BAR_OFFSET_CLASS = 'pt-[44px]';
export const OPEN_SETTINGS_EVENT = 'open-settings-modal';
const ANALYTICS_MIN_WIDTH = 1024;
const BADGE_FROM_PX = 440;

export interface AccountBarProps {
  readonly links: { readonly community: string; readonly announcements: string };
  /** Opens the settings; absent while this build has no settings screens. */
  readonly onOpenSettings?: () => void;
  /** Reloads the open bets shown elsewhere, when something shows them. */
  readonly onReloadOpenBets?: () => void;
  readonly widenWindow: (minWidth: number) => Promise<void>;
}

const open = (url: string) => openExternalUrl(url).catch((error: unknown) => console.error('open link failed', error));

/** The main window's top bar: home, community links, balance and exposure, and the account buttons. */
export function AccountBar({ links, onOpenSettings, onReloadOpenBets, widenWindow }: AccountBarProps) {
  const t = useTranslator();
  const navigate = useNavigate();
  const { openModal, closeModal } = useModal();
  const { accountFunds, fetchAccountFunds } = useAccount();
  const { exchangeToken, exchange, currencyCode, logoutUser } = useCore();
  const { settings, updateSettings } = useUserSettings();
  const hidden = settings.global.hideBalance === true;
  const bar = useRef<HTMLElement>(null);
  const [wide, setWide] = useState(true);
  useEffect(() => {
    const element = bar.current;
    if (!element || typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(([entry]) => setWide((entry?.contentRect.width ?? 0) >= BADGE_FROM_PX));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  const openSettings = useRef(onOpenSettings);
  openSettings.current = onOpenSettings;
  useEffect(() => {
    const stop = listen(OPEN_SETTINGS_EVENT, () => openSettings.current?.());
    return () => void stop.then((unlisten) => unlisten(), () => undefined);
  }, []);

  const format = useMemo(() => createLocationService({ currencyCode }).formatCurrency, [currencyCode]);
  const figures = accountFigures(accountFunds, (value) => format(value));
  const refresh = () => {
    toast.info('Updated account funds and open bets', { autoClose: 1000 });
    onReloadOpenBets?.();
    void fetchAccountFunds();
  };
  const toAnalytics = () => {
    widenWindow(ANALYTICS_MIN_WIDTH).catch((error: unknown) => console.error('widen window failed', error));
    navigate('/analytics');
  };
  const confirmLogout = () =>
    openModal({
      Component: ConfirmModal,
      componentProps: {
        onClose: closeModal,
        title: t('warnings.logoutTitle'),
        description: t('warnings.logoutDescription'),
        confirmText: t('warnings.logoutConfirm'),
        cancelText: t('shared.cancel'),
        confirmCallback: () =>
          void logoutUser({ exchangeToken: exchangeToken ?? '', exchange, keepUsername: false, reason: 'user-menu' }),
      },
    });

  const values = (
    <button
      type="button"
      onClick={refresh}
      className={`qx-num flex items-center gap-2 text-xs ${hidden ? 'select-none blur-sm' : ''}`}
    >
      <span className="flex items-center gap-1">
        {figures.withLabels ? <span className="text-[var(--qx-t3)]">{`${t('account.balance').slice(0, 4)}.`}</span> : null}
        <span data-testid="account-balance-value" className={figures.negative ? 'text-[var(--qx-neg)]' : 'text-[var(--qx-pos)]'}>
          {figures.balance}
        </span>
      </span>
      <span className="flex items-center gap-1">
        {figures.withLabels ? <span className="text-[var(--qx-t3)]">{t('account.exposureShort')}</span> : null}
        <span data-testid="account-exposure-value" className="text-[var(--qx-t1)]">{figures.exposure}</span>
      </span>
    </button>
  );
  return (
    <header
      ref={bar}
      data-testid="account-bar"
      className="fixed inset-x-0 top-[var(--qx-titlebar-h)] z-40 flex h-[44px] items-center gap-2 border-b border-[var(--qx-line)] bg-[var(--qx-s2)] px-2"
    >
      <button
        type="button"
        title="Kelvarin"
        aria-label="Kelvarin"
        onClick={() => navigate('/')}
        className="flex h-8 w-8 shrink-0 items-center justify-center overflow-hidden rounded-full bg-[var(--qx-s3)]"
      >
        <img src={appLogoUrl} alt="" className="h-6 w-6" />
      </button>
      <div className="flex items-center gap-1">
        <button
          type="button"
          aria-label="Open Telegram"
          title="Telegram"
          data-testid="telegram-icon"
          onClick={() => void open(links.announcements)}
          className="flex h-7 w-7 items-center justify-center rounded-full bg-[#2aabee] text-white hover:bg-[#1f9ad8]"
        >
          <FaTelegramPlane size={14} aria-hidden />
        </button>
        <button
          type="button"
          aria-label="Open Discord"
          title="Discord"
          data-testid="discord-icon"
          onClick={() => void open(links.community)}
          className="flex h-7 w-7 items-center justify-center rounded-full bg-[#5865F2] text-white hover:bg-[#4752c4]"
        >
          <FaDiscord size={14} aria-hidden />
        </button>
        <Button
          data-testid="promos-icon"
          label={t('promoPopup.seePromotions')}
          onClick={() => void open(buildPromotionsUrl('navbar', i18n.resolvedLanguage ?? 'en'))}
        >
          <FaFire size={11} className="text-orange-400" aria-hidden />
          {wide ? <span className="text-xs">{t('promoPopup.navbarBadge')}</span> : null}
        </Button>
      </div>
      <div className="flex-1" />
      <div data-testid="account-information" className="flex items-center gap-2">
        <Button
          tone="ghost"
          data-testid="hide-balance-toggle"
          active={hidden}
          aria-pressed={hidden}
          icon={hidden ? IoEyeOff : IoEye}
          label={t('settings.hideBalance')}
          onClick={() => updateSettings('global.hideBalance', !hidden)}
        />
        {hidden ? (
          values
        ) : (
          <Tooltip
            direction="bottom"
            content={
              <div className="qx-num whitespace-nowrap text-xs">
                <div>{`${t('account.balance')}: ${figures.fullBalance}`}</div>
                <div>{`${t('account.exposure')}: ${figures.fullExposure}`}</div>
              </div>
            }
          >
            {values}
          </Tooltip>
        )}
      </div>
      <div className="flex items-center gap-1">
        <Button data-testid="analytics-icon" icon={IoAnalytics} label={t('analytics.accountExtract')} onClick={toAnalytics} />
        <Button
          data-testid="settings-icon"
          icon={IoSettingsOutline}
          label={t('settings.settings')}
          disabled={!onOpenSettings}
          onClick={() => onOpenSettings?.()}
        />
        <Button
          tone="danger"
          data-testid="logout-user-icon"
          icon={IoLogOutOutline}
          label={t('warnings.logoutConfirm')}
          onClick={confirmLogout}
        />
      </div>
    </header>
  );
}
