import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { byTestId, cleanup, render } from '../testing';
import { createLazyChunk } from './createLazyChunk';

const View = ({ word }: { word: string }) => <p data-testid="loaded">{word}</p>;

function flakyImporter(failures: number) {
  let calls = 0;
  const importer = vi.fn(async () => {
    calls += 1;
    if (calls <= failures) throw new Error(`attempt ${calls}`);
    return { default: View };
  });
  return importer;
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const settle = () => act(() => vi.advanceTimersByTimeAsync(1000));

describe('createLazyChunk', () => {
  it('names itself and passes its props on once a third attempt loads', async () => {
    const importer = flakyImporter(2);
    const Chunk = createLazyChunk(importer, { name: 'Home', fallback: <span data-testid="busy" /> });
    expect(Chunk.displayName).toBe('LazyChunk(Home)');
    const container = await render(<Chunk word="hi" />);
    expect(byTestId(container, 'busy')).not.toBeNull();
    await settle();
    expect(byTestId(container, 'loaded')?.textContent).toBe('hi');
    expect(importer).toHaveBeenCalledTimes(3);
  });

  it('shows the retry panel after three failures, and retry loads afresh', async () => {
    const importer = flakyImporter(3);
    const Chunk = createLazyChunk(importer);
    expect(Chunk.displayName).toBe('LazyChunk(chunk)');
    const container = await render(<Chunk word="again" />);
    await settle();
    const panel = byTestId(container, 'lazy-chunk-error');
    expect(panel?.getAttribute('role')).toBe('alert');
    expect(panel?.textContent).toContain('This panel could not load.');
    expect(console.error).toHaveBeenCalledWith('[LazyChunk] "chunk" failed to load:', expect.any(Error));
    await act(async () => panel?.querySelector('button')?.click());
    await settle();
    expect(byTestId(container, 'loaded')?.textContent).toBe('again');
  });

  it('uses the caller error renderer', async () => {
    const Chunk = createLazyChunk(flakyImporter(9), { renderError: (_retry, error) => <i>{String(error)}</i> });
    const container = await render(<Chunk word="x" />);
    await settle();
    expect(container.textContent).toBe('Error: attempt 3');
  });
});
