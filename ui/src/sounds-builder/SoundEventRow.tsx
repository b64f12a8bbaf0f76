import { useRef } from 'react';
import { IoPlay } from 'react-icons/io5';
import { toast } from 'react-toastify';
import { NARROW_SETTINGS_WIDTH, RangeSlider, SettingRow, SettingSelect, SettingSwitch, useViewportWidth, type IconComponent } from '../kit';
import { useTranslator } from '../locales';
import { CustomSoundError, CUSTOM_SOUND_ACCEPT } from './customSounds';
import { useCustomSounds } from './CustomSoundsProvider';
import { customSoundErrorText } from './customSoundErrorText';
import { ADD_CUSTOM_SOUND, shownSoundOption, soundPickerOptions } from './soundOptions';
import { SoundPreviewButton } from './SoundPreviewButton';

export interface SoundEventRowProps {
  label: string;
  icon?: IconComponent;
  isOn: boolean;
  onStatusChange: (on: boolean) => void;
  volume: number;
  onVolumeChange: (volume: number) => void;
  sound?: string;
  onSoundChange: (sound: string) => void;
  path: string;
  testId: string;
  compact?: boolean;
}

/** One event's sound: on/off, which sound, how loud, and a preview. */
export function SoundEventRow({
  label, icon, isOn, onStatusChange, volume, onVolumeChange, sound = '', onSoundChange, path, testId, compact,
}: SoundEventRowProps) {
  const t = useTranslator();
  const { sounds, add } = useCustomSounds();
  const picker = useRef<HTMLInputElement>(null);
  const narrow = useViewportWidth() < NARROW_SETTINGS_WIDTH || compact === true;
  const options = soundPickerOptions(sounds, t);
  const shown = shownSoundOption(options, sound, t);
  const translated = t(label);

  const changeVolume = (next: number) => {
    onVolumeChange(next);
    if (next === 0 && isOn) onStatusChange(false);
    else if (next > 0 && !isOn) onStatusChange(true);
  };
  const addFile = async (file: File) => {
    try {
      const added = await add(file);
      onSoundChange(added.key);
    } catch (error) {
      toast.error(customSoundErrorText(t, error instanceof CustomSoundError ? error.code : undefined));
    }
  };

  const controls = (
    <div className="flex flex-wrap items-center gap-2">
      <SettingSelect
        compact
        value={shown.value}
        options={options}
        shownLabel={shown.label}
        testId={`${testId}-sound`}
        onChange={(value) => {
          if (value === ADD_CUSTOM_SOUND) picker.current?.click();
          else onSoundChange(value);
        }}
      />
      <SoundPreviewButton path={path} volume={volume} sound={sound} testId={`${testId}-preview`} icon={IoPlay} />
      <RangeSlider
        value={volume}
        onChange={changeVolume}
        aria-label={`${translated} volume`}
        testId={`${testId}-volume-input`}
        className="w-[110px]"
      />
      <span className="w-[28px] text-right tabular-nums text-[var(--qx-t2)]" data-testid={`${testId}-volume`}>{volume}</span>
      <input
        ref={picker}
        type="file"
        hidden
        accept={CUSTOM_SOUND_ACCEPT}
        data-testid={`${testId}-sound-file`}
        onChange={(event) => {
          const file = event.target.files?.[0];
          event.target.value = '';
          if (file) void addFile(file);
        }}
      />
    </div>
  );

  return (
    <SettingRow
      label={translated}
      icon={icon}
      active={isOn}
      onClick={() => onStatusChange(!isOn)}
      testId={testId}
      control={
        narrow ? (
          <SettingSwitch on={isOn} onChange={onStatusChange} label={translated} testId={`${testId}-toggle`} />
        ) : (
          <>
            {controls}
            <SettingSwitch on={isOn} onChange={onStatusChange} label={translated} testId={`${testId}-toggle`} />
          </>
        )
      }
      below={narrow ? controls : undefined}
    />
  );
}
