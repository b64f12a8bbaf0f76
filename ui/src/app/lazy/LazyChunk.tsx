import { useCallback, useEffect, useState, type ComponentType, type ReactNode } from 'react';
import { Button } from '../../kit';
import { useTranslator } from '../../locales';
import { retryImport, type RetryOptions } from './retryImport';

export type ChunkModule<P> = { default: ComponentType<P> };
export type ErrorRenderer = (retry: () => void, error: unknown) => ReactNode;

export interface LazyChunkProps<P> {
  readonly importer: () => Promise<ChunkModule<P>>;
  readonly name: string;
  readonly fallback?: ReactNode;
  readonly renderError?: ErrorRenderer;
  readonly retry?: RetryOptions;
  readonly componentProps: P;
}

type Load<P> = { state: 'loading' } | { state: 'ready'; Component: ComponentType<P> } | { state: 'failed'; error: unknown };

function ChunkError({ onRetry }: { onRetry: () => void }) {
  const t = useTranslator();
  return (
    <div role="alert" data-testid="lazy-chunk-error" className="flex flex-col items-center gap-2 p-4 text-[var(--qx-t2)]">
      <p>{t('chunkError.body')}</p>
      <Button size="xs" onClick={onRetry}>
        {t('chunkError.retry')}
      </Button>
    </div>
  );
}

export function LazyChunk<P extends object>({ importer, name, fallback = null, renderError, retry, componentProps }: LazyChunkProps<P>) {
  const [attempt, setAttempt] = useState(0);
  const [load, setLoad] = useState<Load<P>>({ state: 'loading' });
  useEffect(() => {
    let live = true;
    retryImport(importer, retry).then(
      (module) => live && setLoad({ state: 'ready', Component: module.default }),
      (error: unknown) => {
        if (!live) return;
        console.error(`[LazyChunk] "${name}" failed to load:`, error);
        setLoad({ state: 'failed', error });
      },
    );
    return () => {
      live = false;
    };
    // A retry is a fresh loader; the importer itself is fixed per chunk.
  }, [attempt]);
  const again = useCallback(() => {
    setLoad({ state: 'loading' });
    setAttempt((n) => n + 1);
  }, []);
  if (load.state === 'loading') return <>{fallback}</>;
  if (load.state === 'failed') return <>{renderError ? renderError(again, load.error) : <ChunkError onRetry={again} />}</>;
  const { Component } = load;
  return <Component {...componentProps} />;
}
