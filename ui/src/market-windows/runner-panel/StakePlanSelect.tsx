import { useTranslator } from '../../locales';
import { getThemeMenuStyles, type ThemeTokens } from '../../palette';
import type { StakePlan } from '../interaction/stakeRules';
import { MenuItem } from '../menus/MenuItem';
import { PopoverMenu } from '../menus/PopoverMenu';
import { cutLabel, STAKE_PLANS, stakePlanOf } from './stakePlans';

export interface StakePlanSelectProps {
  readonly setMarketDefinitions?: (patch: { betStakePlan: StakePlan }) => void;
  readonly marketDefinitions?: { readonly betStakePlan?: unknown };
  readonly value?: StakePlan;
  readonly onChange?: (plan: StakePlan) => void;
  readonly hideTitle?: boolean;
  readonly shorten?: boolean;
  readonly compactSpacing?: boolean;
  readonly buttonTestId?: string;
  readonly variant?: 'default' | 'header';
  readonly theme?: ThemeTokens;
}

export function StakePlanSelect({
  setMarketDefinitions, marketDefinitions, value, onChange, hideTitle, shorten = true, compactSpacing, buttonTestId = 'bet-stake-type-current',
  variant = 'default', theme,
}: StakePlanSelectProps) {
  const t = useTranslator();
  const plan = stakePlanOf(value ?? marketDefinitions?.betStakePlan);
  const full = t(plan.labelKey);
  const betType = t('market.betType');
  const title = `${betType && betType !== 'market.betType' ? betType : 'Stake type'}: ${full}`;
  const choose = (next: StakePlan) => (onChange ? onChange(next) : setMarketDefinitions?.({ betStakePlan: next }));
  const header = variant === 'header';
  return (
    <PopoverMenu
      menuWidth={200}
      menuTestId="bet-stake-type-menu"
      testId={buttonTestId}
      triggerTitle={hideTitle ? undefined : title}
      surface={theme ? getThemeMenuStyles(theme) : undefined}
      dark={!theme}
      triggerClassName={
        header
          ? `flex h-5 w-5 items-center justify-center rounded text-[11px] font-bold text-white ${plan.colourClass}`
          : `w-full rounded ${compactSpacing ? 'px-1' : 'px-2'} py-0.5 text-xs font-semibold text-white ${plan.colourClass}`
      }
      trigger={header ? plan.letter : shorten ? t(plan.shortKey) : cutLabel(full)}
    >
      {({ close }) =>
        STAKE_PLANS.map((entry) => (
          <MenuItem
            key={entry.value}
            testId={`bet-stake-type-${entry.value}`}
            active={entry.value === plan.value}
            onClick={() => {
              choose(entry.value);
              close();
            }}
          >
            {t(entry.labelKey)}
          </MenuItem>
        ))
      }
    </PopoverMenu>
  );
}
