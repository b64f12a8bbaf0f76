import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { Button } from '../../kit';
import { useTranslator } from '../../locales';
import { exposureText, type CloseReason } from './openPosition';

/** A click meant for the closing window must not land on the confirm button. */
export const CONFIRM_ARM_MS = 350;

export interface ClosePositionsWarningModalProps {
  readonly isOpen: boolean;
  readonly exposure?: number;
  readonly bets?: number;
  readonly triggers?: number;
  readonly reason?: CloseReason;
  readonly veilOnly?: boolean;
  readonly canOptOut?: boolean;
  readonly optedOut?: boolean;
  readonly onOptOutChange?: (optedOut: boolean) => void;
  readonly onConfirm: () => void;
  readonly onCancel: () => void;
}

function texts(reason: CloseReason, exposure: string, bets: number, triggers: number) {
  switch (reason) {
    case 'triggers':
      return { title: 'warnings.closeWithTriggersTitle', text: 'warnings.closeWithTriggersText', options: { count: triggers } };
    case 'bets':
      return { title: 'warnings.closeWithBetsTitle', text: 'warnings.closeWithBetsText', options: { count: bets } };
    case 'both':
      return { title: 'warnings.closeWithPositionTitle', text: 'warnings.closeWithBothText', options: { count: bets, exposure } };
    default:
      return { title: 'warnings.closeWithPositionTitle', text: 'warnings.closeWithPositionText', options: { exposure } };
  }
}

/** The warning before a window with a position, working bets or armed triggers closes. */
export function ClosePositionsWarningModal(props: ClosePositionsWarningModalProps) {
  const { isOpen, exposure = 0, bets = 0, triggers = 0, reason = 'position', veilOnly = false, canOptOut, optedOut, onOptOutChange, onConfirm, onCancel } = props;
  const t = useTranslator();
  const dialog = useRef<HTMLDivElement>(null);
  const cancelButton = useRef<HTMLButtonElement>(null);
  const [armed, setArmed] = useState(false);
  const [openSeen, setOpenSeen] = useState(isOpen);
  const latestCancel = useRef(onCancel);
  latestCancel.current = onCancel;

  // Disarmed in the render that opens the dialog again, not in an effect after it: a click in
  // between must not meet the button armed by the previous opening.
  if (openSeen !== isOpen) {
    setOpenSeen(isOpen);
    setArmed(false);
  }

  useEffect(() => {
    if (!isOpen) return undefined;
    const timer = setTimeout(() => setArmed(true), CONFIRM_ARM_MS);
    return () => clearTimeout(timer);
  }, [isOpen]);

  useEffect(() => {
    if (!isOpen) return undefined;
    cancelButton.current?.focus();
    const outside = (event: Event) => {
      if (dialog.current?.contains(event.target as Node)) return;
      event.preventDefault();
      event.stopPropagation();
    };
    const keys = (event: KeyboardEvent) => {
      if (event.key === 'Escape' && !veilOnly) latestCancel.current();
      if (!dialog.current?.contains(event.target as Node)) {
        event.preventDefault();
        event.stopPropagation();
      }
    };
    const swallowed = ['mousedown', 'contextmenu', 'wheel'] as const;
    for (const name of swallowed) document.addEventListener(name, outside, { capture: true, passive: false });
    document.addEventListener('keydown', keys, true);
    return () => {
      for (const name of swallowed) document.removeEventListener(name, outside, { capture: true });
      document.removeEventListener('keydown', keys, true);
    };
  }, [isOpen, veilOnly]);

  if (!isOpen) return null;
  const { title, text, options } = texts(reason, exposureText(exposure), bets, triggers);
  return createPortal(
    <div className="fixed inset-0 z-[100000] flex items-center justify-center p-3">
      <div className="absolute inset-0 bg-black/60 backdrop-blur-sm" />
      {veilOnly ? null : (
        <div
          ref={dialog}
          role="alertdialog"
          aria-modal="true"
          aria-labelledby="close-warning-title"
          data-testid="closePositionsWarning"
          className="qx-sheet relative w-[360px] p-4"
        >
          <h2 id="close-warning-title" className="mb-2 text-sm font-semibold">{t(title)}</h2>
          <p data-testid="closePositionsWarning-text" className="mb-3 text-xs">{t(text, options)}</p>
          {canOptOut ? (
            <label className="mb-3 flex cursor-pointer items-center gap-2 text-xs">
              <input type="checkbox" checked={optedOut === true} onChange={(event) => onOptOutChange?.(event.target.checked)} />
              {t('warnings.closeWithPositionDontShowAgain')}
            </label>
          ) : null}
          <div className="flex justify-end gap-2">
            <button ref={cancelButton} type="button" className="qx-btn qx-btn--lg" data-testid="closePositionsWarning-cancel" onClick={onCancel}>
              {t('warnings.closeWithPositionCancel')}
            </button>
            <Button
              size="lg"
              tone="danger"
              data-testid="closePositionsWarning-confirm"
              disabled={!armed}
              onClick={() => armed && onConfirm()}
            >
              {t('warnings.closeWithPositionConfirm')}
            </Button>
          </div>
        </div>
      )}
    </div>,
    document.body,
  );
}
