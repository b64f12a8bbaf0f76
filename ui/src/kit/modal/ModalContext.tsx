import { createContext, useCallback, useContext, useMemo, useState, type ComponentType, type ReactNode } from 'react';

export interface OpenModalOptions<P extends object = Record<string, unknown>> {
  Component: ComponentType<P>;
  componentProps?: P;
  blurBackground?: boolean;
  dismissable?: boolean;
}

export interface ModalValue {
  isOpen: boolean;
  Component: ComponentType<Record<string, unknown>> | null;
  componentProps: Record<string, unknown>;
  blurBackground: boolean;
  dismissable: boolean;
  openModal: <P extends object>(options: OpenModalOptions<P>) => void;
  closeModal: () => void;
}

interface Slot {
  isOpen: boolean;
  Component: ComponentType<Record<string, unknown>> | null;
  componentProps: Record<string, unknown>;
  blurBackground: boolean;
  dismissable: boolean;
}

const ModalContext = createContext<ModalValue | null>(null);

const EMPTY: Slot = { isOpen: false, Component: null, componentProps: {}, blurBackground: true, dismissable: true };

/** One dialog slot for the whole window: opening replaces whatever is shown. */
export function ModalProvider({ children }: { children?: ReactNode }) {
  const [slot, setSlot] = useState<Slot>(EMPTY);
  const openModal = useCallback(<P extends object>({ Component, componentProps, blurBackground = true, dismissable = true }: OpenModalOptions<P>) => {
    setSlot({
      isOpen: true,
      Component: Component as unknown as ComponentType<Record<string, unknown>>,
      componentProps: (componentProps ?? {}) as Record<string, unknown>,
      blurBackground,
      dismissable,
    });
  }, []);
  // The blur and dismiss choices stay, so a closing dialog does not change its look while it goes.
  const closeModal = useCallback(() => setSlot((current) => ({ ...current, isOpen: false, Component: null, componentProps: {} })), []);
  const value = useMemo(() => ({ ...slot, openModal, closeModal }), [slot, openModal, closeModal]);
  return <ModalContext.Provider value={value}>{children}</ModalContext.Provider>;
}

export function useModal(): ModalValue {
  const value = useContext(ModalContext);
  if (!value) throw new Error('useModal must be used within a ModalProvider');
  return value;
}
