import { useTranslator } from '../../../locales';

interface HedgingModeToggleProps {
  readonly marketDefinitions: { readonly hedge?: boolean };
  readonly setMarketDefinitions?: (patch: { hedge: boolean }) => void;
  readonly value?: boolean;
  readonly onChange?: (value: boolean) => void;
  readonly slim?: boolean;
  readonly hideTitle?: boolean;
  readonly buttonTestId?: string;
}

/** Cashout (hedging on) or Freebet (off); the caller's value wins over the market's. */
export function HedgingModeToggle({ marketDefinitions, setMarketDefinitions, value, onChange, slim, hideTitle, buttonTestId = 'cashout-mode-current' }: HedgingModeToggleProps) {
  const t = useTranslator();
  const on = typeof value === 'boolean' ? value : marketDefinitions.hedge !== false;
  const flip = () => (onChange ? onChange(!on) : setMarketDefinitions?.({ hedge: !on }));
  const dot = <span className={`inline-block h-2 w-2 rounded-full ${on ? 'bg-green-500' : 'bg-red-500'}`} />;
  if (hideTitle) {
    return (
      <button type="button" data-testid={buttonTestId} title={t('market.hedgingMode')} className="flex items-center gap-1 rounded bg-primary-900 px-1 text-xs" onClick={flip}>
        {on ? 'C' : 'F'}{dot}
      </button>
    );
  }
  return (
    <button type="button" data-testid={buttonTestId} title={t('market.hedgingMode')} onClick={flip}
      className={`flex items-center gap-1 rounded bg-primary-900 ${slim ? 'px-1 text-[10px]' : 'px-2 py-0.5 text-xs'}`}>
      {on ? t('market.cashout') : t('market.freebet')}{dot}
    </button>
  );
}
