import { toast } from 'react-toastify';
import type { IconComponent } from '../kit';
import { useTranslator } from '../locales';
import { previewSound } from './soundPreview';
import { useSoundService } from './SoundServiceContext';

export interface SoundPreviewButtonProps {
  path: string;
  volume: number;
  sound: string;
  testId?: string;
  icon: IconComponent;
}

/** Plays the chosen sound at the chosen volume through the window's sound service. */
export function SoundPreviewButton({ path, volume, sound, testId, icon: Icon }: SoundPreviewButtonProps) {
  const t = useTranslator();
  const service = useSoundService();
  return (
    <button
      type="button"
      className="qx-btn qx-btn--md qx-btn--icon"
      title={t('settings.previewSound')}
      aria-label={t('settings.previewSound')}
      data-testid={testId}
      onClick={(event) => {
        event.stopPropagation();
        const outcome = previewSound(service, {
          event: path, sound, volume, onMissing: () => toast.error(t('settings.customSounds.missingShort')),
        });
        if (outcome === 'notFound') toast.error(t('settings.soundNotFound'));
      }}
    >
      <Icon size={14} aria-hidden />
    </button>
  );
}
