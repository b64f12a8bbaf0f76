import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from 'react';

export interface LoadingState {
  loading: boolean;
  cover: boolean;
  text: string;
}

export interface LoadingValue {
  loading: LoadingState;
  startLoading: (options?: { cover?: boolean; text?: string }) => void;
  stopLoading: () => void;
}

const LoadingContext = createContext<LoadingValue | null>(null);

const IDLE: LoadingState = { loading: false, cover: false, text: '' };

export function LoadingProvider({ children }: { children?: ReactNode }) {
  const [loading, setLoading] = useState<LoadingState>(IDLE);
  const startLoading = useCallback(({ cover = false, text = '' }: { cover?: boolean; text?: string } = {}) => {
    setLoading({ loading: true, cover, text });
  }, []);
  const stopLoading = useCallback(() => setLoading(IDLE), []);
  const value = useMemo(() => ({ loading, startLoading, stopLoading }), [loading, startLoading, stopLoading]);
  return <LoadingContext.Provider value={value}>{children}</LoadingContext.Provider>;
}

export function useLoading(): LoadingValue {
  const value = useContext(LoadingContext);
  if (!value) throw new Error('useLoading must be used within a LoadingProvider');
  return value;
}
