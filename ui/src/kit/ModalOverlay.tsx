import type { ReactNode } from 'react';
import { createPortal } from 'react-dom';

export interface ModalOverlayProps {
  onDismiss?: () => void;
  className?: string;
  children?: ReactNode;
}

// Rendered into the body so that no ancestor's overflow or stacking context can clip it.
export function ModalOverlay({ onDismiss, className, children }: ModalOverlayProps) {
  return createPortal(
    <div className={['fixed inset-0 z-[99999] flex items-center justify-center p-3', className].filter(Boolean).join(' ')}>
      <div
        className="absolute inset-0 bg-black/60 backdrop-blur-sm"
        data-testid="modal-overlay-backdrop"
        onClick={onDismiss}
      />
      <div className="relative">{children}</div>
    </div>,
    document.body,
  );
}
