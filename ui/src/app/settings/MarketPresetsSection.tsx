import { useEffect, useState } from 'react';
import { IoArrowDown, IoArrowUp, IoChevronDown, IoChevronForward, IoClose, IoFunnel } from 'react-icons/io5';
import { SettingSwitch } from '../../kit';
import { useTranslator } from '../../locales';
import { formatMarketTypeLabel, getNavIcon, movedRunner, useFavouriteMarketTypes, useMarketPresets } from '../../storage';
import { loadSampleRunners, loadSportMarketTypes, usePresetSources, type PresetSport, type SampleRunner } from './presetSources';

type Load<T> = { state: 'idle' | 'loading' } | { state: 'done'; value: T } | { state: 'failed' };

/** The presets block of the settings: the switch and one card per favourite sport. */
export function MarketPresetsSection() {
  const t = useTranslator();
  const { enabled, setEnabled } = useMarketPresets();
  const { favouriteSports } = usePresetSources();
  return (
    <div className="flex flex-col gap-2" data-testid="market-presets">
      <div
        className="flex cursor-pointer items-center gap-3 rounded-[var(--qx-r-srf)] border border-[var(--qx-line)] bg-[var(--qx-s1)] px-4 py-3"
        onClick={() => setEnabled(!enabled)}
      >
        <IoFunnel size={18} aria-hidden />
        <div className="flex-1">
          <div className="font-semibold text-[var(--qx-t1)]">{t('settings.marketPresetsTab.title')}</div>
          <div className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">{t('settings.marketPresetsTab.subtitle')}</div>
        </div>
        <SettingSwitch on={enabled} onChange={setEnabled} testId="marketPresetsEnabled" />
      </div>
      {enabled ? (
        favouriteSports.length === 0 ? (
          <p className="text-[var(--qx-t3)]">{t('settings.marketPresetsTab.favouriteSportFirst')}</p>
        ) : (
          favouriteSports.map((sport) => <SportPresetEditor key={sport.id} sport={sport} />)
        )
      ) : null}
    </div>
  );
}

function SportPresetEditor({ sport }: { sport: PresetSport }) {
  const t = useTranslator();
  const { marketService } = usePresetSources();
  const { favouriteMarketTypes } = useFavouriteMarketTypes();
  const [open, setOpen] = useState(false);
  const [types, setTypes] = useState<Load<readonly string[]>>({ state: 'idle' });
  const [expanded, setExpanded] = useState<string | null>(null);

  useEffect(() => {
    if (!open || types.state !== 'idle') return;
    if (!marketService) {
      setTypes({ state: 'failed' });
      return;
    }
    setTypes({ state: 'loading' });
    loadSportMarketTypes(marketService, sport.id).then(
      (value) => setTypes({ state: 'done', value }),
      () => setTypes({ state: 'failed' }),
    );
  }, [open, types.state, marketService, sport.id]);

  const listed = types.state === 'done' ? favouriteMarketTypes.filter((type) => types.value.includes(type)) : favouriteMarketTypes;
  const sportName = t(sport.name);
  return (
    <div className="rounded-[var(--qx-r-srf)] border border-[var(--qx-line)] bg-[var(--qx-s1)]" data-testid={`preset-sport-${sport.id}`}>
      <button type="button" className="flex w-full items-center gap-2 px-3 py-2 text-left" onClick={() => setOpen(!open)} data-testid={`preset-sport-${sport.id}-toggle`}>
        <span aria-hidden>{getNavIcon({ type: 'EVENT_TYPE', id: sport.id }).emoji || '🏆'}</span>
        <span className="flex-1 font-medium text-[var(--qx-t1)]">{sportName}</span>
        {open ? <IoChevronDown aria-hidden /> : <IoChevronForward aria-hidden />}
      </button>
      {open ? (
        <div className="flex flex-col gap-2 border-t border-[var(--qx-line)] px-3 py-2">
          {types.state === 'loading' ? <p className="text-[var(--qx-t3)]">{t('settings.marketPresetsTab.loadingSportMarkets')}</p> : null}
          {types.state === 'failed' ? (
            <p className="text-[var(--qx-t3)]" data-testid="preset-markets-unverified">
              {t('settings.marketPresetsTab.couldNotVerifySportMarkets')} {t('settings.marketPresetsTab.favouriteMarketHint')}
            </p>
          ) : null}
          {types.state !== 'loading' && favouriteMarketTypes.length === 0 ? (
            <p className="text-[var(--qx-t3)]">{t('settings.marketPresetsTab.noFavouriteMarketsYet')}</p>
          ) : null}
          {types.state === 'done' && favouriteMarketTypes.length > 0 && listed.length === 0 ? (
            <p className="text-[var(--qx-t3)]">{t('settings.marketPresetsTab.noneForSport', { sport: sportName })}</p>
          ) : null}
          {types.state !== 'loading'
            ? listed.map((marketType) => (
                <MarketTypePresetEditor
                  key={marketType}
                  sportId={sport.id}
                  marketType={marketType}
                  expanded={expanded === marketType}
                  onToggle={() => setExpanded(expanded === marketType ? null : marketType)}
                />
              ))
            : null}
        </div>
      ) : null}
    </div>
  );
}

function MarketTypePresetEditor({ sportId, marketType, expanded, onToggle }: { sportId: string; marketType: string; expanded: boolean; onToggle: () => void }) {
  const t = useTranslator();
  const { marketService } = usePresetSources();
  const { getPreset, setPresetRunners, clearPreset } = useMarketPresets();
  const [sample, setSample] = useState<Load<readonly SampleRunner[]>>({ state: 'idle' });
  const preset = getPreset(sportId, marketType);
  const runners = preset?.runners ?? [];
  const testId = `preset-${sportId}-${marketType}`;

  useEffect(() => {
    if (!expanded || !marketService || sample.state === 'loading' || sample.state === 'done') return;
    setSample({ state: 'loading' });
    loadSampleRunners(marketService, sportId, marketType).then(
      (value) => setSample({ state: 'done', value }),
      () => setSample({ state: 'failed' }),
    );
    // A failed load is retried when the editor is opened again.
  }, [expanded, marketService, sportId, marketType]);

  const store = (next: readonly { sortPriority: number; runnerName: string }[]) => setPresetRunners(sportId, marketType, next);
  const available = sample.state === 'done' ? sample.value.filter((runner) => !runners.some((chosen) => chosen.sortPriority === runner.sortPriority)) : [];

  return (
    <div className="rounded-[var(--qx-r-ctl)] border border-[var(--qx-line)]" data-testid={testId}>
      <button type="button" className="flex w-full items-center gap-2 px-3 py-1.5 text-left" onClick={onToggle} data-testid={`${testId}-toggle`}>
        <span className="flex-1">{formatMarketTypeLabel(marketType)}</span>
        <span className={['qx-chip', preset ? 'qx-chip--pos' : ''].join(' ')} data-testid={`${testId}-badge`}>
          {preset ? t('settings.marketPresetsTab.runnerCount', { count: runners.length }) : t('settings.marketPresetsTab.noPresetBadge')}
        </span>
      </button>
      {expanded ? (
        <div className="flex flex-col gap-2 border-t border-[var(--qx-line)] px-3 py-2">
          {!marketService ? <p className="text-[var(--qx-t3)]" data-testid={`${testId}-sign-in`}>{t('settings.marketPresetsTab.signInToLoad')}</p> : null}
          {sample.state === 'loading' ? <p className="text-[var(--qx-t3)]">{t('settings.marketPresetsTab.loading')}</p> : null}
          {sample.state === 'failed' ? <p className="text-[var(--qx-t3)]">{t('settings.marketPresetsTab.couldNotLoadRunners')}</p> : null}
          {sample.state === 'done' && sample.value.length === 0 ? (
            <p className="text-[var(--qx-t3)]">{t('settings.marketPresetsTab.noUpcomingMarket')}</p>
          ) : null}
          {runners.length > 0 ? (
            <ol className="flex flex-col gap-1">
              {runners.map((runner, index) => (
                <li key={runner.sortPriority} className="flex items-center gap-2" data-testid={`${testId}-runner-${index}`}>
                  <span className="w-5 text-right tabular-nums text-[var(--qx-t3)]">{index + 1}</span>
                  <span className="flex-1">{runner.runnerName || t('settings.marketPresetsTab.runnerFallback', { number: runner.sortPriority })}</span>
                  <button type="button" className="qx-btn qx-btn--xs qx-btn--icon" aria-label={t('settings.moveRunnerUp')} disabled={index === 0} onClick={() => store(movedRunner(runners, index, -1))} data-testid={`${testId}-runner-${index}-up`}>
                    <IoArrowUp aria-hidden />
                  </button>
                  <button type="button" className="qx-btn qx-btn--xs qx-btn--icon" aria-label={t('settings.moveRunnerDown')} disabled={index === runners.length - 1} onClick={() => store(movedRunner(runners, index, 1))} data-testid={`${testId}-runner-${index}-down`}>
                    <IoArrowDown aria-hidden />
                  </button>
                  <button type="button" className="qx-btn qx-btn--xs qx-btn--icon" aria-label={t('settings.removeFromPreset')} title={t('settings.removeFromPreset')} onClick={() => store(runners.filter((_, i) => i !== index))} data-testid={`${testId}-runner-${index}-remove`}>
                    <IoClose aria-hidden />
                  </button>
                </li>
              ))}
            </ol>
          ) : null}
          <p className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">
            {runners.length > 0 ? t('settings.marketPresetsTab.presetWinsHint') : t('settings.marketPresetsTab.noPresetYet')}
          </p>
          {available.length > 0 ? (
            <div className="flex flex-col gap-1">
              <span className="text-[length:var(--qx-f-micro)] font-semibold text-[var(--qx-t3)]">
                {preset ? t('settings.marketPresetsTab.availableHidden') : t('settings.marketPresetsTab.availableRunners')}
              </span>
              <div className="flex flex-wrap gap-1">
                {available.map((runner) => (
                  <button
                    key={runner.sortPriority}
                    type="button"
                    className="qx-btn"
                    data-testid={`${testId}-add-${runner.sortPriority}`}
                    onClick={() => store([...runners, { sortPriority: runner.sortPriority, runnerName: runner.runnerName }])}
                  >
                    {runner.runnerName}
                  </button>
                ))}
              </div>
            </div>
          ) : null}
          {sample.state === 'done' && sample.value.some((runner) => runner.dynamic) ? (
            <p className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">{t('settings.marketPresetsTab.favouriteOrderHint')}</p>
          ) : null}
          {preset ? (
            <button type="button" className="qx-btn self-start" onClick={() => clearPreset(sportId, marketType)} data-testid={`${testId}-clear`}>
              {t('settings.marketPresetsTab.clearPreset')}
            </button>
          ) : null}
        </div>
      ) : null}
    </div>
  );
}
