import type { ReactNode } from 'react';
import { useTranslator } from '../../locales';
import type { MarketSettlement, RunnerSettlement } from '../../orders';
import type { ThemeTokens } from '../../palette';
import { useUserSettings } from '../../storage';
import { appLogoUrl } from '../../utils';
import { useMoneyFormat } from '../runner-panel/useMoneyFormat';

export interface RunnerSettlementSummaryProps {
  readonly status?: string | null;
  readonly settlement: RunnerSettlement | null;
  readonly marketSettlement: MarketSettlement | null;
  readonly theme?: ThemeTokens;
}

const MARKS = [
  { top: '3%', left: '-12%', size: 120, rotate: -18, opacity: 0.08 },
  { top: '36%', left: '62%', size: 150, rotate: 14, opacity: 0.07 },
  { top: '70%', left: '-10%', size: 100, rotate: 22, opacity: 0.08 },
  { top: '16%', left: '68%', size: 80, rotate: -12, opacity: 0.08 },
  { top: '80%', left: '50%', size: 110, rotate: 8, opacity: 0.07 },
];

const token = (theme: ThemeTokens | undefined, name: string, fallback: string) => {
  const value = theme?.[name];
  return typeof value === 'string' && value ? value : fallback;
};

const signed = (value: number) => `${value > 0 ? '+' : ''}${value.toFixed(2)}`;

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-1">
      <h3 className="text-[10px] font-semibold uppercase tracking-wider opacity-70">{title}</h3>
      {children}
    </section>
  );
}

/** The card a settled runner's ladder shows in place of its rows. */
export function RunnerSettlementSummary({ status, settlement, marketSettlement, theme }: RunnerSettlementSummaryProps) {
  const t = useTranslator();
  const format = useMoneyFormat();
  const { settings } = useUserSettings();
  const hidden = (settings.global as { hideBalance?: boolean }).hideBalance === true;
  const upper = String(status ?? '').toUpperCase();
  const pending = settlement?.pending ?? marketSettlement?.pending ?? true;
  const hasBets = settlement?.hasBets === true;
  const pos = token(theme, 'pos', 'text-emerald-400');
  const neg = token(theme, 'neg', 'text-rose-400');
  const tone = (value: number) => (value > 0 ? pos : value < 0 ? neg : '');
  const money = (value: number, className = '') =>
    hidden ? <span className={`blur-sm ${className}`}>-</span> : <span className={className}>{format(value)}</span>;
  const settling = <span data-testid="settlement-pending">{t('market.settlement.settling')}</span>;

  const outcome =
    upper === 'WINNER' ? t('market.settlement.won')
      : upper === 'LOSER' ? t('market.settlement.lost')
        : upper === 'REMOVED' ? t('market.settlement.removed') : t('market.status.closed');
  const outcomeClass = upper === 'WINNER'
    ? `${token(theme, 'controlBg', 'bg-primary-700')} ${token(theme, 'controlText', 'text-white')}`
    : `bg-black/20 ${token(theme, 'mutedText', 'text-gray-400')}`;
  const pnl = settlement?.pnl ?? 0;
  const roi = settlement?.roi ?? 0;
  const total = marketSettlement?.total ?? 0;
  const marketRoi = marketSettlement?.marketRoi ?? 0;

  return (
    <div
      data-testid="runner-settlement-summary"
      className={`relative flex h-full flex-col gap-3 overflow-hidden p-3 text-xs ${token(theme, 'betPanelBg', 'bg-[#141414]')} ${token(theme, 'betPanelText', 'text-gray-100')}`}
      style={{ opacity: hasBets ? 1 : 0.75 }}
    >
      {hasBets && upper !== 'WINNER' &&
        MARKS.map((mark) => (
          <img
            key={`${mark.top}${mark.left}`}
            data-testid="settlement-mark"
            src={appLogoUrl}
            alt=""
            className="pointer-events-none absolute"
            style={{ top: mark.top, left: mark.left, width: mark.size, transform: `rotate(${mark.rotate}deg)`, opacity: mark.opacity }}
          />
        ))}
      <Section title={t('market.settlement.marketResult')}>
        {pending ? settling : (
          <div className="flex flex-wrap items-center gap-2">
            <span data-testid="settlement-outcome" className={`rounded px-2 py-0.5 font-semibold ${outcomeClass}`}>{outcome}</span>
            {marketSettlement?.winnerLabel && (
              <span>{t('market.settlement.winner')}: {marketSettlement.winnerLabel}</span>
            )}
          </div>
        )}
      </Section>
      <Section title={t('market.settlement.yourBets')}>
        {pending ? settling : hasBets ? (
          <>
            <ul data-testid="settlement-bets-list" className="max-h-28 overflow-y-auto">
              {settlement!.bets.map((bet, i) => (
                <li key={i} className="flex gap-2 tabular-nums">
                  <span className={bet.side === 'BACK' ? 'text-sky-400' : 'text-rose-400'}>{bet.side}</span>
                  {money(bet.stake)}
                  <span>@ {bet.odds}</span>
                </li>
              ))}
            </ul>
            <div className="flex gap-3">
              <span>{t('market.settlement.matched')} {money(settlement!.matchedStake)}</span>
              <span>{t('market.settlement.bets')} {settlement!.betCount}</span>
            </div>
          </>
        ) : <span data-testid="settlement-no-bets">{t('market.settlement.noBets')}</span>}
      </Section>
      <Section title={t('market.settlement.yourResult')}>
        <div data-testid="settlement-user-result" className="text-sm font-semibold">
          {pending ? t('market.settlement.settling')
            : !hasBets ? t('market.settlement.noBets')
              : pnl > 0 ? t('market.settlement.youWon') : pnl < 0 ? t('market.settlement.youLost') : t('market.settlement.youBreakEven')}
        </div>
        {hasBets && !pending && (
          <div className="flex items-center gap-2">
            {money(pnl, `text-2xl font-bold tabular-nums ${tone(pnl)}`)}
            <span className={`rounded bg-black/20 px-1.5 py-0.5 font-semibold ${tone(roi)}`}>
              {roi > 0 ? '+' : ''}{roi.toFixed(2)}% {t('market.settlement.roi')}
            </span>
          </div>
        )}
      </Section>
      <hr className="border-white/10" />
      <div className="flex justify-between">
        <span>{t('market.settlement.marketTotal')}</span>
        {pending ? <span>{t('market.settlement.settling')}</span> : money(total, `font-semibold ${tone(total)}`)}
      </div>
      <div className="flex justify-between">
        <span>{t('market.settlement.marketRoi')}</span>
        <span className={pending ? '' : tone(marketRoi)}>{pending ? '—' : `${signed(marketRoi)}%`}</span>
      </div>
    </div>
  );
}
