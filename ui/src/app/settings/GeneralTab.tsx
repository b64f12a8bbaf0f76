import { IoConstruct } from 'react-icons/io5';
import { CountryFlag, SettingSelect } from '../../kit';
import { changeLanguageLazily, useTranslator } from '../../locales';
import {
  betPlacementClickOptions, betStakePlanOptions, commissionRateOptions, marketViewOptions, numberOptions, persistenceTypeOptions,
  readStorage, supportedLanguages, useUserSettings, writeStorage,
} from '../../storage';
import { MarketPresetsSection } from './MarketPresetsSection';
import { PathSwitchRow } from './PathSwitchRow';
import { SettingsSection } from './SettingsSection';
import { readSetting, withoutLastUsed } from './settingsValue';

const LAST_USED_RUNNER_CONTROLS = 'lastUsedRunnerControls';

const TRADING_AND_PRIVACY = [
  'global.confirmBetModal', 'global.blockMarketErrors', 'global.cancelUnmatchedOnTrade', 'global.sortInWindowOnOpen',
  'global.saveVerticalSizeOnOpen', 'global.alwaysOnTopOnOpen', 'global.enableAutoScroll', 'global.warnOnCloseWithPosition',
  'global.hideBalance', 'global.includeExchangeCommission',
];
const EVERY_MARKET = [
  'globalStake', 'globalPersistenceType', 'globalBetStakeMode', 'globalCashout', 'globalChartMode', 'globalChartTime', 'globalChartOpen',
];

function dropLastUsed(field: string) {
  writeStorage(LAST_USED_RUNNER_CONTROLS, withoutLastUsed(readStorage(LAST_USED_RUNNER_CONTROLS, null), field));
}

/** The general tab: language and market defaults, order values, trading switches, presets and market tools. */
export function GeneralTab({ onOpenLadderBuilder }: { onOpenLadderBuilder: () => void }) {
  const t = useTranslator();
  const { settings, updateSettings } = useUserSettings();
  const read = (path: string) => readSetting(settings, path);
  const referenceStake = read('marketGlobal.referenceStake') as { on?: unknown; value?: unknown } | undefined;
  const plan = betStakePlanOptions.find((option) => option.value === read('marketGlobal.defaultStakeType'));

  return (
    <div className="flex flex-col gap-5" data-testid="settings-general-tab">
      <div className="grid grid-cols-3 gap-3">
        <SettingSelect
          label={t('settings.languageText')}
          value={read('global.language')}
          testId="global-language"
          options={supportedLanguages.map((language) => ({
            value: language.code,
            label: (
              <span className="flex items-center gap-2">
                <CountryFlag countryCode={language.country} rounded />
                {language.name}
              </span>
            ),
          }))}
          onChange={(code) => void changeLanguageLazily(String(code), () => updateSettings('global.language', code))}
        />
        <SettingSelect
          label={t('settings.defaultMarketViewLabel')}
          value={read('global.defaultMarketView')}
          testId="global-defaultMarketView"
          options={marketViewOptions.map((option) => ({ value: option.value, label: t(option.display) }))}
          onChange={(value) => updateSettings('global.defaultMarketView', value)}
        />
        <SettingSelect
          label={t('settings.betCommission')}
          value={read('global.betCommission')}
          testId="global-betCommission"
          options={commissionRateOptions.map((option) => ({ value: option.value, label: option.display }))}
          onChange={(value) => updateSettings('global.betCommission', value)}
        />
      </div>

      <button
        type="button"
        data-testid="open-ladder-builder"
        onClick={onOpenLadderBuilder}
        className="flex items-center gap-3 rounded-[var(--qx-r-srf)] border border-[var(--qx-acc-line)] bg-[var(--qx-acc-wash)] px-4 py-3 text-left"
      >
        <IoConstruct size={20} aria-hidden />
        <span className="flex-1">
          <span className="flex items-center gap-2 font-semibold text-[var(--qx-t1)]">
            {t('ladderBuilder.title')}
            <span className="qx-chip">{t('shared.new')}</span>
          </span>
          <span className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">{t('settings.ladderBuilderDoorSubtitle')}</span>
        </span>
      </button>

      <SettingsSection title={t('settings.orderValuesSection')}>
        <PathSwitchRow label="settings.referenceStake" path="marketGlobal.referenceStake.on" testId="referenceStake" />
        {referenceStake?.on === true ? (
          <input
            type="number"
            min={1}
            step={1}
            data-testid="referenceStake-value"
            className="qx-btn qx-btn--md w-[120px] text-left"
            value={typeof referenceStake.value === 'number' ? referenceStake.value : 10}
            onChange={(event) => {
              const value = Number(event.target.value);
              if (Number.isFinite(value) && value >= 1) updateSettings('marketGlobal.referenceStake.value', value);
            }}
          />
        ) : null}
        <PathSwitchRow label="settings.updateDynamicStakeOnStakeSelection" path="marketGlobal.updateDynamicStakeOnStakeSelection" />
      </SettingsSection>

      <SettingsSection title={t('settings.defaultsSection')} subtitle={t('settings.defaultsSubtitle')}>
        <div className="grid grid-cols-2 gap-3">
          <SettingSelect
            label={t('settings.defaultStakeType')}
            value={read('marketGlobal.defaultStakeType')}
            testId="defaultStakeType"
            borderColour={plan?.color}
            options={betStakePlanOptions.map((option) => ({ value: option.value, label: t(option.display) }))}
            onChange={(value) => {
              updateSettings('marketGlobal.defaultStakeType', value);
              dropLastUsed('betStakePlan');
            }}
          />
          <SettingSelect
            label={t('settings.defaultPersistenceType')}
            value={read('marketGlobal.defaultPersistenceType')}
            testId="defaultPersistenceType"
            options={persistenceTypeOptions.map((option) => ({ value: option.value, label: t(option.display) }))}
            onChange={(value) => {
              updateSettings('marketGlobal.defaultPersistenceType', value);
              dropLastUsed('persistenceType');
            }}
          />
          <SettingSelect
            label={t('settings.placeBetOnClick')}
            value={read('marketGlobal.placeBetOnClick') ?? 'clickUp'}
            testId="placeBetOnClick"
            options={betPlacementClickOptions.map((option) => ({ value: option.value, label: t(option.display) }))}
            onChange={(value) => updateSettings('marketGlobal.placeBetOnClick', value)}
          />
          <SettingSelect
            label={t('settings.maxLaddersOpen')}
            value={read('marketGlobal.maxLaddersOpen')}
            testId="maxLaddersOpen"
            options={numberOptions.map((option) => ({ value: option.value, label: option.display }))}
            onChange={(value) => updateSettings('marketGlobal.maxLaddersOpen', value)}
          />
        </div>
      </SettingsSection>

      <SettingsSection title={t('settings.accountSettingsSection')} subtitle={t('settings.accountSettingsSubtitle')}>
        {TRADING_AND_PRIVACY.map((path) => (
          <PathSwitchRow key={path} label={`settings.${path.split('.').pop()}`} path={path} invert={path === 'global.warnOnCloseWithPosition'} />
        ))}
      </SettingsSection>

      <SettingsSection title={t('settings.everyMarketSection')} subtitle={t('settings.everyMarketSubtitle')}>
        {EVERY_MARKET.map((field) => (
          <PathSwitchRow key={field} label={`settings.${field}`} path={`marketGlobal.${field}`} />
        ))}
      </SettingsSection>

      <SettingsSection title={t('settings.marketPresetsSection')} subtitle={t('settings.marketToolsSubtitle')}>
        <MarketPresetsSection />
      </SettingsSection>

      <SettingsSection title={t('settings.marketToolsSection')}>
        <PathSwitchRow label="settings.showPing" path="marketGlobal.showPing" />
        <PathSwitchRow label="market.settings.tradingSharkMode" path="marketGlobal.tradingSharkMode" />
        <PathSwitchRow label="settings.tennisMatrix" path="marketGlobal.openMatrixOnOpen" />
        <PathSwitchRow label="settings.ladderViewportTile" description="settings.ladderViewportTileHint" path="marketGlobal.ladderViewportTile" />
      </SettingsSection>
    </div>
  );
}
