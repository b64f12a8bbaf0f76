import { Dialog, DialogPanel } from '@headlessui/react';
import { useRef } from 'react';
import Draggable from 'react-draggable';
import { useModal } from './ModalContext';

/** The window's dialog slot, drawn once a dialog has been opened. */
export default function ModalFrame() {
  const { isOpen, Component, componentProps, blurBackground, dismissable, closeModal } = useModal();
  const dragged = useRef<HTMLDivElement>(null);
  const requestClose = () => {
    if (dismissable) closeModal();
  };
  return (
    <Dialog open={isOpen} onClose={requestClose} data-testid="global-modal" className="relative z-[9999]">
      {blurBackground ? <div aria-hidden className="pointer-events-none fixed inset-0 bg-black/30 backdrop-blur-sm" /> : null}
      <div className="fixed inset-x-0 bottom-0 top-12 overflow-y-auto">
        <div className="flex min-h-full items-center justify-center p-3">
          <Draggable handle=".handle" nodeRef={dragged as React.RefObject<HTMLElement>}>
            <div ref={dragged}>
              <DialogPanel>{Component ? <Component {...componentProps} /> : null}</DialogPanel>
            </div>
          </Draggable>
        </div>
      </div>
    </Dialog>
  );
}
