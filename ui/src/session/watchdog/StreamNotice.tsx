import { Button, ModalSheet } from '../../kit';
import { useTranslator } from '../../locales';

/** A notice about the stream: too many connections, or too many markets. */
export function StreamNotice({ onClose, testId, titleKey, messageKey, count }: {
  onClose: () => void; testId: string; titleKey: string; messageKey: string; count?: number;
}) {
  const t = useTranslator();
  return (
    <div data-testid={testId} className="w-[24rem] max-w-[90vw]">
      <ModalSheet title={t(titleKey)} footer={<Button onClick={onClose}>{t('shared.close')}</Button>}>
        <p>{t(messageKey, count === undefined ? undefined : { count })}</p>
      </ModalSheet>
    </div>
  );
}
