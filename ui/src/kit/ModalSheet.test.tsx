import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../app/testing';
import { ModalOverlay } from './ModalOverlay';
import { ModalSheet } from './ModalSheet';

afterEach(cleanup);

describe('modal overlay and sheet', () => {
  it('renders into the body and dismisses on a backdrop click only', async () => {
    const onDismiss = vi.fn();
    await render(<ModalOverlay onDismiss={onDismiss}><button type="button">inside</button></ModalOverlay>);
    document.querySelector<HTMLButtonElement>('button')?.click();
    expect(onDismiss).not.toHaveBeenCalled();
    document.querySelector<HTMLElement>('[data-testid="modal-overlay-backdrop"]')?.click();
    expect(onDismiss).toHaveBeenCalledOnce();
  });

  it('draws a header only when there is something to put in it', async () => {
    const onClose = vi.fn();
    const bare = await render(<ModalSheet>body</ModalSheet>);
    expect(bare.querySelector('h2')).toBeNull();
    cleanup();
    const full = await render(
      <ModalSheet title="Close Kelvarin" onClose={onClose} closeLabel="Close" closeTestId="sheet-close" footer={<span>f</span>}>
        body
      </ModalSheet>,
    );
    expect(full.querySelector('h2')?.textContent).toBe('Close Kelvarin');
    full.querySelector<HTMLButtonElement>('[data-testid="sheet-close"]')?.click();
    expect(onClose).toHaveBeenCalledOnce();
  });
});
