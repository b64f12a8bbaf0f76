import { lazy, Suspense, useState } from 'react';
import { useModal } from './ModalContext';

// The dialog library and the drag handling are fetched with the first dialog, not before the
// window's first frame.
const ModalFrame = lazy(() => import('./ModalFrame'));

export function ModalHost() {
  const { isOpen } = useModal();
  const [opened, setOpened] = useState(isOpen);
  if (isOpen && !opened) setOpened(true);
  if (!opened) return null;
  return (
    <Suspense fallback={null}>
      <ModalFrame />
    </Suspense>
  );
}
