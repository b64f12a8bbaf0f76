import { useMemo } from 'react';
import { IoAnalyticsOutline, IoApps, IoGridOutline, IoListOutline, IoSwapVertical, IoTvOutline } from 'react-icons/io5';
import { useEventLivescore } from '../../browser';
import { Button, Chip } from '../../kit';
import { useTranslator } from '../../locales';
import { PingPill, RaceProgress, SlimFootballScore, useMarket, useStreamStatus } from '../../market-data';
import { useMarketSettlement } from '../../orders';
import { createLocationService } from '../../palette';
import { useCore } from '../../session';
import { useUserSettings } from '../../storage';
import { openExternalUrl } from '../../utils';
import { openMatrixWindow } from '../windowOpeners';
import {
  BAR_BACKGROUNDS, eventTypeIdOf, HORSE_RACING, NARROW_BAR_PX, showsTradeButton, statusKeyOf, VIEW_TOGGLE_HIDDEN_PX, WIDE_BAR_PX,
} from './infoBarModel';
import { MarketSwitchMenu } from './MarketSwitchMenu';
import { useCountdown } from './useCountdown';
import { useWindowWidth } from '../../utils/useWindowWidth';
import { useLiveVideoLink } from './useLiveVideoLink';

export interface SlimMarketInfoBarProps {
  readonly showMarketHelper?: boolean;
  readonly onToggleMarketHelper?: () => void;
  readonly showMatrix?: boolean;
  readonly onToggleMatrix?: () => void;
  readonly marketView?: 'ladder' | 'grid';
  readonly onToggleView?: () => void;
}

const rounded = (value: unknown) => Math.round((typeof value === 'number' && Number.isFinite(value) ? value : 0) * 100) / 100;
const toneOf = (value: number) => (value > 0 ? 'var(--qx-pos)' : value < 0 ? 'var(--qx-neg)' : 'var(--qx-t2)');

/** The one-line bar over a market view: which market, its state, live information and the window's toggles. */
export function SlimMarketInfoBar({
  showMarketHelper = false, onToggleMarketHelper, showMatrix = false, onToggleMatrix, marketView = 'ladder', onToggleView,
}: SlimMarketInfoBarProps) {
  const t = useTranslator();
  const { settings } = useUserSettings();
  const { currencyCode } = useCore();
  const { currentMarket, marketInfo, marketBalance, tradesValue, displayedRunnerIds } = useMarket();
  const { marketSettlement } = useMarketSettlement();
  const width = useWindowWidth();
  const stream = useStreamStatus();
  const stale = stream.level === 'slow' || stream.level === 'down' || stream.level === 'bad';
  const info = marketInfo ?? null;
  const market = (currentMarket ?? {}) as Readonly<Record<string, unknown>>;
  const key = statusKeyOf(info);
  const eventTypeId = eventTypeIdOf(info);
  const event = (info?.event ?? {}) as { id?: unknown; name?: unknown };
  const eventId = String(event.id ?? info?.eventId ?? '');
  const eventName = String(event.name ?? info?.eventName ?? '');
  const marketName = String(info?.marketName ?? '');
  const wide = width >= WIDE_BAR_PX;
  const narrow = width < NARROW_BAR_PX;
  const money = useMemo(() => createLocationService({ currencyCode }), [currencyCode]);
  const liveScore = useEventLivescore(eventId) as { betfair?: unknown } | undefined;
  const countdown = useCountdown(info?.marketStartTime, !(info?.inPlay || info?.inplay));
  const videoLink = useLiveVideoLink(info, key !== 'closed');
  const showScores = settings.global?.showLiveScores !== false;
  const races = (liveScore as { races?: unknown } | undefined)?.races;

  const profit = rounded(marketBalance?.profit);
  const tradeBlocked = !tradesValue?.show || key === 'suspended' || key === 'closed';
  const hideBalance = settings.global?.hideBalance === true;

  let state = null;
  if (key === 'closed') {
    state = (
      <span className="flex items-center gap-1.5">
        <Chip size="sm">{t('market.shortStatus.closed')}</Chip>
        {!marketSettlement || marketSettlement.pending ? (
          <span className="text-[11px] text-white/80">{t('market.settlement.settling')}</span>
        ) : (
          <span data-testid="slim-market-settled-total" className={`tabular-nums ${hideBalance ? 'blur-sm' : ''}`} style={{ color: toneOf(rounded(marketSettlement.total)) }}>
            {money.formatCurrency(rounded(marketSettlement.total), 2)}
          </span>
        )}
      </span>
    );
  } else if (key === 'suspended') {
    state = <span className="text-[12px] font-semibold text-[var(--qx-warn)]">{t('market.status.suspended')}</span>;
  } else if (showsTradeButton(info)) {
    state = (
      <span className="flex items-center gap-1.5">
        <Button
          size="xs"
          data-testid="slim-trade-button"
          title="Trade"
          icon={narrow ? undefined : IoSwapVertical}
          disabled={tradeBlocked}
          data-tone={profit > 0 ? 'positive' : profit < 0 ? 'negative' : 'flat'}
          style={{ color: toneOf(profit) }}
        >
          {narrow ? 'T' : 'Trade'}
        </Button>
        <span data-testid="slim-market-live-pnl" className="tabular-nums text-[12px]" style={{ color: toneOf(profit) }}>
          {money.formatCurrency(profit, 2)}
        </span>
      </span>
    );
  }

  const viewToggle = onToggleView && width > VIEW_TOGGLE_HIDDEN_PX;
  const matrix = eventTypeId === '2';
  const showPing = settings.marketGlobal?.showPing !== false;
  const trailing = Boolean(videoLink || matrix || viewToggle || onToggleMarketHelper || info?.betDelay || showPing);
  const tooltip = [eventName, marketName].filter(Boolean).join(' - ');

  return (
    <div
      data-testid="slim-market-info-bar"
      data-status={key}
      data-stream={stream.level}
      data-stale={stale}
      title={tooltip}
      className="flex h-8 min-w-0 shrink-0 items-center gap-2 rounded-[var(--qx-r-ctl)] px-1.5 text-white"
      // A stalled stream greys the bar: its prices may be old.
      style={{ background: BAR_BACKGROUNDS[key] ?? 'var(--qx-s2)', filter: stale ? 'saturate(0.25)' : undefined }}
    >
      <MarketSwitchMenu market={{ ...market, ...info, marketName }} eventId={eventId} eventTypeId={eventTypeId} />
      {state}
      <div className={`flex min-w-0 items-center gap-2 ${races ? 'flex-1' : ''}`}>
        {wide && showScores && eventTypeId === '1' && liveScore ? (
          <SlimFootballScore eventName={eventName} liveScoreData={liveScore as never} compact={displayedRunnerIds.length > 2} />
        ) : null}
        {countdown ? (
          <span
            data-testid="slim-market-countdown"
            className={`tabular-nums text-[12px] ${countdown.pulse ? 'animate-pulse' : ''}`}
            style={{ color: countdown.warn ? 'var(--qx-warn)' : undefined }}
          >
            {countdown.text}
          </span>
        ) : null}
        {eventTypeId === HORSE_RACING && Array.isArray(races) && races.length > 0 ? (
          <RaceProgress races={races} marketStartTime={String(info?.marketStartTime ?? '')} marketName={marketName} fillSpace />
        ) : null}
      </div>
      {trailing ? (
        <div className="ml-auto flex shrink-0 items-center gap-1">
          {videoLink ? (
            <Button size="xs" data-testid="slim-market-live-video" icon={IoTvOutline} label={t('market.settings.watchLiveVideo')} onClick={() => void openExternalUrl(videoLink)} />
          ) : null}
          {matrix ? (
            <Button
              size="xs"
              data-testid="slim-market-matrix"
              icon={IoApps}
              active={showMatrix}
              tone={showMatrix ? 'on' : undefined}
              label={onToggleMatrix ? 'Toggle the Game/Set Matrix panel' : 'Open the Game/Set Matrix'}
              onClick={() => (onToggleMatrix ? onToggleMatrix() : void openMatrixWindow({ settings, market: { ...market, ...info } as never }))}
            />
          ) : null}
          {viewToggle ? (
            <Button
              size="xs"
              data-testid="slim-market-view-toggle"
              icon={marketView === 'ladder' ? IoGridOutline : IoListOutline}
              label={marketView === 'ladder' ? 'Grid view' : 'Ladder view'}
              onClick={onToggleView}
            />
          ) : null}
          {onToggleMarketHelper ? (
            <Button
              size="xs"
              data-testid="slim-market-helper-toggle"
              icon={IoAnalyticsOutline}
              active={showMarketHelper}
              tone={showMarketHelper ? 'on' : undefined}
              label={t('market.settings.marketHelper')}
              onClick={onToggleMarketHelper}
            />
          ) : null}
          {info?.betDelay ? <Chip size="sm" data-testid="slim-market-bet-delay">{`${String(info.betDelay)}s`}</Chip> : null}
          {showPing ? <PingPill /> : null}
        </div>
      ) : null}
    </div>
  );
}
