import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { byTestId, cleanup, render } from '../app/testing';
import { ConfirmModal } from './ConfirmModal';
import { LoadingOverlay } from './loading/LoadingOverlay';
import { LoadingProvider, useLoading, type LoadingValue } from './loading/LoadingContext';
import { ModalProvider, useModal, type ModalValue } from './modal/ModalContext';
import { ModalHost } from './modal/ModalHost';

afterEach(cleanup);

const buttonNamed = (text: string) =>
  [...document.querySelectorAll('button')].find((b) => b.textContent === text) as HTMLButtonElement;

describe('ConfirmModal', () => {
  it('runs the callback before closing and offers the tick box', async () => {
    const calls: string[] = [];
    const tickboxCb = vi.fn();
    await render(
      <ConfirmModal
        title="Close market" description="Sure?" confirmText="Yes" cancelText="No" tickbox tickboxCb={tickboxCb}
        onClose={() => calls.push('close')} confirmCallback={() => calls.push('confirm')} cancelCallback={() => calls.push('cancel')}
      />,
    );
    act(() => buttonNamed('Yes').click());
    act(() => buttonNamed('No').click());
    expect(calls).toEqual(['confirm', 'close', 'cancel', 'close']);
    const tick = document.getElementById('confirm-tickbox') as HTMLInputElement;
    expect(tick.labels?.[0]?.textContent).toBe("Don't show this again");
    act(() => tick.click());
    expect(tickboxCb).toHaveBeenCalledWith(true);
  });

  it('leaves out the buttons it has no text for', async () => {
    await render(<ConfirmModal onClose={() => undefined} description="Note" />);
    expect(byTestId(document, 'ConfirmModal')?.querySelectorAll('button')).toHaveLength(0);
  });
});

describe('modal host', () => {
  let modal: ModalValue;
  function Capture() {
    modal = useModal();
    return null;
  }
  const Body = ({ text }: { text?: string }) => <p className="handle">{text}</p>;

  it.each([
    [true, false],
    [false, true],
  ])('with dismissable %s, Escape leaves it open: %s', async (dismissable, staysOpen) => {
    await render(<ModalProvider><Capture /><ModalHost /></ModalProvider>);
    // The dialog frame is its own chunk, fetched with the first dialog.
    await act(async () => {
      modal.openModal({ Component: Body, componentProps: { text: 'hello' }, dismissable, blurBackground: false });
      await import('./modal/ModalFrame');
    });
    expect(byTestId(document, 'global-modal')?.textContent).toBe('hello');
    await act(async () => {
      document.activeElement?.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect(modal.isOpen).toBe(staysOpen);
    act(() => modal.closeModal());
    expect(modal.isOpen).toBe(false);
    expect([modal.dismissable, modal.blurBackground]).toEqual([dismissable, false]);
  });

  it.each([
    ['useModal', () => useModal(), 'useModal must be used within a ModalProvider'],
    ['useLoading', () => useLoading(), 'useLoading must be used within a LoadingProvider'],
  ])('%s outside its provider throws', async (_name, hook, message) => {
    const Orphan = () => {
      hook();
      return null;
    };
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await expect(render(<Orphan />)).rejects.toThrow(message);
  });
});

describe('loading overlay', () => {
  let loading: LoadingValue;
  function Capture() {
    loading = useLoading();
    return null;
  }

  it('shows nothing until started, then the cover screen or the veil with the given text', async () => {
    await render(<LoadingProvider><Capture /><LoadingOverlay /></LoadingProvider>);
    expect(byTestId(document, 'loading')).toBeNull();
    act(() => loading.startLoading({ cover: true }));
    expect(byTestId(document, 'loading')?.textContent).toContain("This may take a few seconds, please don't close this page.");
    act(() => loading.startLoading({ text: 'Fetching markets' }));
    expect(byTestId(document, 'loading')?.textContent).toBe('Loading...Fetching markets');
    act(() => loading.stopLoading());
    expect(byTestId(document, 'loading')).toBeNull();
  });
});
