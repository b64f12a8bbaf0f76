import { ModalOverlay, ModalSheet } from '../../kit';
import { appLogoUrl } from '../../utils';

export interface CloseConfirmationModalProps {
  readonly onCancel: () => void;
  readonly onConfirm: () => void;
}

const BIG_BUTTON = 'flex-1 rounded-[var(--qx-r-ctl,4px)] border px-4 py-2 text-[13px] font-semibold transition-colors';

// Fixed texts: the question must read the same whatever language the windows are in.
export function CloseConfirmationModal({ onCancel, onConfirm }: CloseConfirmationModalProps) {
  return (
    <ModalOverlay onDismiss={onCancel}>
      <ModalSheet title="Close Kelvarin" className="w-[340px]">
        <div className="flex flex-col items-center gap-3 py-2 text-center" data-testid="close-confirmation">
          <img src={appLogoUrl} alt="" width={40} height={40} />
          <p className="text-[var(--qx-t1)]">Are you sure you want to close Kelvarin?</p>
          <div className="flex w-full gap-2 pt-1">
            <button
              type="button"
              data-testid="close-confirmation-no"
              className={`${BIG_BUTTON} border-[var(--qx-line)] bg-[var(--qx-s2)] text-[var(--qx-t1)] hover:bg-[var(--qx-s3)]`}
              onClick={onCancel}
            >
              No
            </button>
            <button
              type="button"
              data-testid="close-confirmation-yes"
              className={`${BIG_BUTTON} border-[var(--qx-danger)] bg-[var(--qx-danger)] text-white hover:bg-[#e0412f]`}
              onClick={onConfirm}
            >
              Yes, Close
            </button>
          </div>
        </div>
      </ModalSheet>
    </ModalOverlay>
  );
}
