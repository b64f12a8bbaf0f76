import { IoVolumeHigh } from 'react-icons/io5';
import { useTranslator } from '../../locales';
import { CustomSoundsManager, SOUND_EVENTS, SoundEventRow } from '../../sounds-builder';
import { useUserSettings } from '../../storage';
import { MasterCard } from './MasterCard';
import { SettingsSection } from './SettingsSection';
import { readSetting } from './settingsValue';

/** The sounds tab: the master switch, one row per sounding event and the user's own sounds. */
export function SoundsTab() {
  const t = useTranslator();
  const { settings, updateSettings } = useUserSettings();
  return (
    <div className="flex flex-col gap-4" data-testid="settings-sounds-tab">
      <MasterCard label="settings.soundActive" subtitle="settings.soundsMasterSubtitle" path="sound.active" testId="soundActive" icon={IoVolumeHigh} />
      <SettingsSection title={t('settings.eventSoundsSection')} subtitle={t('settings.eventSoundsSubtitle')}>
        {SOUND_EVENTS.map((event) => {
          const volume = readSetting(settings, `sound.${event}.volume`);
          const sound = readSetting(settings, `sound.${event}.sound`);
          return (
            <SoundEventRow
              key={event}
              label={`settings.${event}`}
              path={event}
              testId={event}
              isOn={readSetting(settings, `sound.${event}.on`) === true}
              onStatusChange={(on) => updateSettings(`sound.${event}.on`, on)}
              volume={typeof volume === 'number' ? volume : 15}
              onVolumeChange={(next) => updateSettings(`sound.${event}.volume`, next)}
              sound={typeof sound === 'string' ? sound : ''}
              onSoundChange={(next) => updateSettings(`sound.${event}.sound`, next)}
            />
          );
        })}
      </SettingsSection>
      <SettingsSection title={t('settings.customSounds.title')} subtitle={t('settings.customSounds.limits')}>
        <CustomSoundsManager />
      </SettingsSection>
    </div>
  );
}
