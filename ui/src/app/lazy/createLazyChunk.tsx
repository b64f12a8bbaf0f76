import type { ComponentType, ReactNode } from 'react';
import { LazyChunk, type ChunkModule, type ErrorRenderer } from './LazyChunk';
import type { RetryOptions } from './retryImport';

export interface LazyChunkOptions {
  readonly name?: string;
  readonly fallback?: ReactNode;
  readonly renderError?: ErrorRenderer;
  readonly retry?: RetryOptions;
}

export function createLazyChunk<P extends object>(
  importer: () => Promise<ChunkModule<P>>,
  { name = 'chunk', fallback, renderError, retry }: LazyChunkOptions = {},
): ComponentType<P> {
  function Chunk(props: P) {
    return (
      <LazyChunk importer={importer} name={name} fallback={fallback} renderError={renderError} retry={retry} componentProps={props} />
    );
  }
  Chunk.displayName = `LazyChunk(${name})`;
  return Chunk;
}
