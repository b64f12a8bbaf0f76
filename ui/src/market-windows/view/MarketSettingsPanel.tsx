import { useMarket, type SelectedBetStake } from '../../market-data';
import { useTranslator } from '../../locales';
import { useBetStakes } from '../../orders';
import { useUserSettings } from '../../storage';
import { Button } from '../../kit';

const PLANS = ['stake', 'profit', 'liability', 'exposure'] as const;
const ORDERS = ['favourite', 'number'] as const;

function Section({ title, children }: { title: string; children: React.ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <h3 className="text-[10px] font-semibold uppercase tracking-wide text-[var(--qx-t2)]">{title}</h3>
      {children}
    </div>
  );
}

/** The right column of the market page: stakes, bet type, ladder order and the market definitions. */
export function MarketSettingsPanel({ selectedStake }: { selectedStake: SelectedBetStake | null }) {
  const t = useTranslator();
  const { settings, updateSettings } = useUserSettings();
  const { marketDefinitions, setMarketDefinitions, setMarketSelectedBetStake } = useMarket();
  const { betStakeValues } = useBetStakes();
  const plan = String(marketDefinitions.betStakePlan ?? 'stake');
  const orderBy = settings.marketGlobal?.orderBy ?? 'number';
  const global = settings.global ?? {};
  return (
    <aside data-testid="market-settings-panel" className="flex flex-col gap-2 overflow-auto p-1">
      <div data-testid="market-definitions" className="qx-panel flex flex-col gap-2 p-2">
        <Section title={t('market.betStakeValues')}>
          <div className="flex flex-wrap gap-1">
            {betStakeValues.map((stake) => (
              <Button
                key={String(stake.id)}
                size="xs"
                data-testid={`market-stake-${String(stake.id)}`}
                active={selectedStake?.id === stake.id}
                tone={selectedStake?.id === stake.id ? 'on' : undefined}
                onClick={() => setMarketSelectedBetStake({ id: stake.id, value: Number(stake.value) })}
              >
                {String(stake.value)}
              </Button>
            ))}
          </div>
        </Section>
        <Section title={t('market.betType')}>
          <div className="grid grid-cols-2 gap-1">
            {PLANS.map((option) => (
              <Button
                key={option}
                size="xs"
                data-testid={`market-bet-type-${option}`}
                active={plan === option}
                tone={plan === option ? 'on' : undefined}
                onClick={() => setMarketDefinitions({ betStakePlan: option } as never)}
              >
                {t(`market.betTypes.${option}`)}
              </Button>
            ))}
          </div>
        </Section>
      </div>
      <div data-testid="market-definitions" className="qx-panel flex flex-col gap-2 p-2">
        <Section title={t('market.orderBy')}>
          <div className="grid grid-cols-2 gap-1">
            {ORDERS.map((option) => (
              <Button
                key={option}
                size="xs"
                data-testid={`market-order-by-${option}`}
                active={orderBy === option}
                tone={orderBy === option ? 'on' : undefined}
                onClick={() => updateSettings('marketGlobal.orderBy', option)}
              >
                {t(`market.orderByOptions.${option}`)}
              </Button>
            ))}
          </div>
        </Section>
      </div>
      <details open data-testid="market-definitions" className="qx-panel flex flex-col gap-1 p-2">
        <summary className="cursor-pointer text-[10px] font-semibold uppercase tracking-wide text-[var(--qx-t2)]">{t('market.settings.betSettingsText')}</summary>
        <label className="mt-1 flex items-center gap-2 text-[12px]">
          <input type="checkbox" data-testid="market-confirm-bets" checked={global.confirmBetModal === true} onChange={(e) => updateSettings('global.confirmBetModal', e.target.checked)} />
          Confirm bet placement
        </label>
        <label className="flex items-center gap-2 text-[12px]">
          <input type="checkbox" data-testid="market-include-commission" checked={global.includeExchangeCommission === true} onChange={(e) => updateSettings('global.includeExchangeCommission', e.target.checked)} />
          Include Betfair commission in profits
        </label>
      </details>
    </aside>
  );
}
