import { appLogoUrl } from '../utils';
import { Button } from './Button';
import { ModalOverlay } from './ModalOverlay';
import { ModalSheet } from './ModalSheet';

export interface ConfirmModalProps {
  onClose: () => void;
  title?: string;
  description?: string;
  confirmText?: string;
  confirmCallback?: () => void;
  cancelText?: string;
  cancelCallback?: () => void;
  tickbox?: boolean;
  tickboxCb?: (checked: boolean) => void;
}

export function ConfirmModal({
  onClose, title, description, confirmText, confirmCallback, cancelText, cancelCallback, tickbox = false, tickboxCb,
}: ConfirmModalProps) {
  const cancel = () => {
    cancelCallback?.();
    onClose();
  };
  const confirm = () => {
    confirmCallback?.();
    onClose();
  };
  const footer = cancelText || confirmText ? (
    <>
      {cancelText ? <Button size="lg" onClick={cancel}>{cancelText}</Button> : null}
      {confirmText ? <Button size="lg" tone="solid" onClick={confirm}>{confirmText}</Button> : null}
    </>
  ) : undefined;
  return (
    <ModalOverlay onDismiss={onClose}>
      <div data-testid="ConfirmModal">
      <ModalSheet title={title} className="w-[360px]" footer={footer}>
        <div className="flex items-start gap-3">
          <img src={appLogoUrl} alt="" className="h-8 w-8 shrink-0" />
          <p className="min-w-0 flex-1 whitespace-pre-line">{description}</p>
        </div>
        {tickbox ? (
          <label htmlFor="confirm-tickbox" className="mt-3 flex cursor-pointer items-center gap-2">
            <input
              id="confirm-tickbox"
              type="checkbox"
              className="h-3.5 w-3.5 accent-[var(--qx-acc)]"
              onChange={(event) => tickboxCb?.(event.target.checked)}
            />
            Don&apos;t show this again
          </label>
        ) : null}
      </ModalSheet>
      </div>
    </ModalOverlay>
  );
}
