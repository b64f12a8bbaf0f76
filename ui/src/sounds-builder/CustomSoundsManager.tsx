import { useRef, useState } from 'react';
import { IoAdd, IoMusicalNotes, IoPlay, IoTrash } from 'react-icons/io5';
import { toast } from 'react-toastify';
import { useTranslator } from '../locales';
import { useUserSettings } from '../storage';
import { SOUND_EVENTS } from './catalogue';
import { CUSTOM_SOUND_ACCEPT, CustomSoundError, type CustomSound } from './customSounds';
import { customSoundErrorText } from './customSoundErrorText';
import { useCustomSounds } from './CustomSoundsProvider';
import { eventsUsingSound, formatSoundSize } from './soundOptions';
import { useSoundService } from './SoundServiceContext';
import { soundValueToUrl } from './catalogue';

const PREVIEW_VOLUME = 40;

/** The user's stored sounds: add, preview and remove them, with what uses each. */
export function CustomSoundsManager() {
  const t = useTranslator();
  const { settings, updateSettings } = useUserSettings();
  const { sounds, add, remove } = useCustomSounds();
  const service = useSoundService();
  const picker = useRef<HTMLInputElement>(null);
  const [adding, setAdding] = useState(false);

  const addFile = async (file: File) => {
    setAdding(true);
    try {
      await add(file);
    } catch (error) {
      toast.error(customSoundErrorText(t, error instanceof CustomSoundError ? error.code : undefined));
    } finally {
      setAdding(false);
    }
  };
  const removeSound = async (sound: CustomSound) => {
    const users = eventsUsingSound(settings, sound.key, SOUND_EVENTS);
    for (const event of users) updateSettings(`sound.${event}.sound`, '');
    await remove(sound.id);
    const count = users.length;
    const key = count === 1 ? 'removedUsedOne' : count > 1 ? 'removedUsed' : 'removed';
    toast.success(t(`settings.customSounds.${key}`, { name: sound.name, count }));
  };

  const addButton = (
    <button
      type="button"
      className="qx-btn qx-btn--md"
      disabled={adding}
      data-testid="customSounds-add"
      onClick={() => picker.current?.click()}
    >
      <IoAdd aria-hidden />
      {adding ? t('settings.customSounds.checking') : t('settings.customSounds.add')}
    </button>
  );

  return (
    <div className="flex flex-col gap-2" data-testid="customSounds">
      <input
        ref={picker}
        type="file"
        hidden
        accept={CUSTOM_SOUND_ACCEPT}
        data-testid="customSounds-file"
        onChange={(event) => {
          const file = event.target.files?.[0];
          event.target.value = '';
          if (file) void addFile(file);
        }}
      />
      <span className="sr-only" aria-live="polite">{adding ? t('settings.customSounds.checking') : ''}</span>
      {sounds.length === 0 ? (
        <div className="flex items-center justify-between gap-3 rounded-[var(--qx-r-srf)] border border-dashed border-[var(--qx-line)] px-3 py-3">
          <span className="text-[var(--qx-t3)]" data-testid="customSounds-empty">{t('settings.customSounds.empty')}</span>
          {addButton}
        </div>
      ) : (
        <>
          {sounds.map((sound) => {
            const count = eventsUsingSound(settings, sound.key, SOUND_EVENTS).length;
            const usage =
              count === 1 ? t('settings.customSounds.usedByOne') : count > 1 ? t('settings.customSounds.usedBy', { count }) : t('settings.customSounds.unused');
            const hint =
              count === 1
                ? t('settings.customSounds.removeHintUsedOne')
                : count > 1
                  ? t('settings.customSounds.removeHintUsed', { count })
                  : t('settings.customSounds.remove');
            return (
              <div
                key={sound.id}
                data-testid={`customSound-${sound.id}`}
                data-active={count > 0 ? 'true' : undefined}
                className={[
                  'flex items-center gap-3 rounded-[var(--qx-r-srf)] border px-3 py-2',
                  count > 0 ? 'border-[var(--qx-acc-line)] bg-[var(--qx-acc-wash)]' : 'border-[var(--qx-line)] bg-[var(--qx-s1)]',
                ].join(' ')}
              >
                <IoMusicalNotes aria-hidden className="text-[var(--qx-t3)]" />
                <div className="min-w-0 flex-1">
                  <div className="truncate font-medium text-[var(--qx-t1)]" data-testid={`customSound-${sound.id}-name`}>{sound.name}</div>
                  <div className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">{`${formatSoundSize(sound.bytes)} · ${usage}`}</div>
                </div>
                <button
                  type="button"
                  className="qx-btn qx-btn--md qx-btn--icon"
                  aria-label={t('settings.previewSound')}
                  data-testid={`customSound-${sound.id}-preview`}
                  onClick={() =>
                    service?.play(soundValueToUrl(sound.key), PREVIEW_VOLUME, () => toast.error(t('settings.customSounds.missingShort')))
                  }
                >
                  <IoPlay aria-hidden />
                </button>
                <button
                  type="button"
                  className="qx-btn qx-btn--md qx-btn--icon qx-btn--danger"
                  aria-label={t('settings.customSounds.remove')}
                  title={hint}
                  data-testid={`customSound-${sound.id}-remove`}
                  onClick={() => void removeSound(sound)}
                >
                  <IoTrash aria-hidden />
                </button>
              </div>
            );
          })}
          <div>{addButton}</div>
        </>
      )}
    </div>
  );
}
