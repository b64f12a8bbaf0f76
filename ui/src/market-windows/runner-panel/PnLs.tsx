import { effectiveCommissionRate } from '../../market-data';
import { useCore } from '../../session';
import { useUserSettings } from '../../storage';
import { useMoneyFormat } from './useMoneyFormat';
import { pnlClassWithTheme, shownPnl, type PnlTheme } from './pnlFigures';

export interface PnLsProps {
  readonly whatIfPnL: number | null;
  readonly runnerPnL: number | null;
  readonly tradeNet: number;
  readonly theme?: PnlTheme;
}

const money = (format: (v: number) => string, value: number) => format(value);

/** The runner's profit and loss, the what-if of the hovered price and the value of closing. */
export function PnLs({ whatIfPnL, runnerPnL, tradeNet, theme }: PnLsProps) {
  const { settings } = useUserSettings();
  const { accountDetails } = useCore();
  const format = useMoneyFormat();
  const global = settings.global as { betCommission?: number; includeExchangeCommission?: boolean };
  const rate = effectiveCommissionRate(global.betCommission ?? 0.05, accountDetails.discountRate);
  const included = global.includeExchangeCommission !== false;
  const now = shownPnl(runnerPnL, runnerPnL, rate, included);
  const next = whatIfPnL === null ? null : shownPnl(whatIfPnL, runnerPnL, rate, included);
  const close = included && -tradeNet > 0 ? -tradeNet * (1 - rate) : -tradeNet;
  return (
    <div data-testid="ladder-runner-pnls" className="flex h-5 items-center gap-1 px-1 text-xs font-semibold tabular-nums">
      <span className={pnlClassWithTheme(now, false, theme)}>{money(format, now)}</span>
      {next !== null && Math.abs(next - now) > 0.0001 && (
        <>
          <span aria-hidden>→</span>
          <span data-testid="ladder-runner-whatif" className={pnlClassWithTheme(next, false, theme)}>
            {money(format, next)}
          </span>
        </>
      )}
      {tradeNet !== 0 && (
        <span data-testid="ladder-runner-close-value" className={`ml-auto ${pnlClassWithTheme(close, true, theme)}`}>
          {money(format, close)}
        </span>
      )}
    </div>
  );
}
