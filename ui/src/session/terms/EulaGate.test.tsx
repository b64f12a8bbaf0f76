import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { byTestId, cleanup, render, stubBridge } from '../../app/testing';
import { EulaGate } from './EulaGate';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  localStorage.clear();
});

// jsdom lays nothing out: every element gets the scroll box of a long agreement.
function scrollBox({ scrollHeight, clientHeight }: { scrollHeight: number; clientHeight: number }) {
  vi.spyOn(HTMLElement.prototype, 'scrollHeight', 'get').mockReturnValue(scrollHeight);
  vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(clientHeight);
}

async function scrollTo(body: Element, top: number) {
  (body as HTMLElement).scrollTop = top;
  await act(async () => void body.dispatchEvent(new Event('scroll')));
}

describe('the terms gate', () => {
  it.each([
    [{}, 'Please read the agreement below and accept it to start using Kelvarin.'],
    [{ acceptedTiC: 'true' }, 'We have updated our terms. Please read them and accept to continue.'],
    [{ acceptedEulaVersion: '"1.0"' }, 'We have updated our terms. Please read them and accept to continue.'],
  ])('with %j stored asks with the reason "%s"', async (stored, reason) => {
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
    stubBridge('main');
    const container = await render(<EulaGate />);
    expect(byTestId(container, 'tic-check-why')?.textContent).toBe(reason);
  });

  it.each([
    ['the current version', { acceptedEulaVersion: '"2.0"' }, 'main'],
    ['a legacy key holding the current version', { acceptedTiC: '"2.0"' }, 'main'],
    ['a market window', {}, '1_2:::marketView'],
  ])('shows nothing for %s', async (_name, stored, label) => {
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
    stubBridge(label);
    const container = await render(<EulaGate />);
    expect(byTestId(container, 'tic-check')).toBeNull();
  });

  it('enables accepting once read to the end, and stores the version', async () => {
    stubBridge('main');
    scrollBox({ scrollHeight: 1100, clientHeight: 100 });
    const container = await render(<EulaGate />);
    const body = byTestId(container, 'tic-check-body')!;
    await scrollTo(body, 500);
    expect(byTestId(container, 'tic-check-scroll-hint')?.textContent).toBe('Scroll to the end to accept — 50%');
    expect((byTestId(container, 'tic-check-accept') as HTMLButtonElement).disabled).toBe(true);
    await scrollTo(body, 200);
    expect(byTestId(container, 'tic-check-scroll-hint')?.textContent).toBe('Scroll to the end to accept — 50%');
    await scrollTo(body, 1000);
    expect(byTestId(container, 'tic-check-scroll-hint')?.textContent).toBe('Thanks for reading. You can accept now.');
    await act(async () => (byTestId(container, 'tic-check-accept') as HTMLButtonElement).click());
    expect(localStorage.getItem('acceptedEulaVersion')).toBe('"2.0"');
    expect(byTestId(container, 'tic-check')).toBeNull();
  });

  it('quits with status 0 on decline, and stays when quitting fails', async () => {
    stubBridge('main');
    const quit = vi.fn(async () => Promise.reject(new Error('no process plugin')));
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const container = await render(<EulaGate quit={quit} />);
    await act(async () => (byTestId(container, 'tic-check-decline') as HTMLButtonElement).click());
    expect(quit).toHaveBeenCalledWith(0);
    expect(byTestId(container, 'tic-check')).not.toBeNull();
  });
});
