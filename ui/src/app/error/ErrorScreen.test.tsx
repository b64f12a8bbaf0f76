import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { byTestId, cleanup, render, stubBridge } from '../testing';
import { AppErrorBoundary } from './AppErrorBoundary';
import { COPIED_FOR_MS } from './ErrorScreen';

function Crashing(): never {
  throw new Error('ladder exploded with sessionToken=abc123');
}

const environment: Record<string, unknown> = {
  'plugin:app|version': '0.4.51',
  'plugin:os|os_type': 'linux',
  'plugin:os|platform': 'linux',
};

describe('the error screen', () => {
  let writeText: ReturnType<typeof vi.fn>;

  beforeEach(() => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    stubBridge('main', async (cmd) => environment[cmd] ?? null);
    writeText = vi.fn(async () => undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
  });

  afterEach(() => {
    cleanup();
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('replaces a crashed view and copies a redacted report, showing "Copied!" for 2200 ms', async () => {
    const container = await render(
      <AppErrorBoundary>
        <Crashing />
      </AppErrorBoundary>,
    );
    expect(byTestId(container, 'error-screen')).not.toBeNull();
    expect(container.textContent).toContain('Something went wrong');
    expect(byTestId(container, 'error-screen-message')?.textContent).toBe('ladder exploded with sessionToken=abc123');
    expect(container.querySelector('footer')?.textContent).toBe(`v0.4.51 • linux (linux) • ${navigator.language}`);

    const note = byTestId(container, 'error-screen-note') as HTMLTextAreaElement;
    await act(async () => {
      const setValue = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')?.set;
      setValue?.call(note, '  opened a horse race  ');
      note.dispatchEvent(new Event('input', { bubbles: true }));
    });
    vi.useFakeTimers();
    const copy = byTestId(container, 'error-screen-copy') as HTMLButtonElement;
    await act(async () => copy.click());

    expect(writeText).toHaveBeenCalledTimes(1);
    const report = String(writeText.mock.calls[0]?.[0]);
    expect(report.split('\n').slice(0, 8)).toEqual([
      '**Kelvarin — error report**',
      expect.stringMatching(/^Time: \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/),
      'App version: 0.4.51',
      'OS: linux (linux)',
      `Locale: ${navigator.language}`,
      'Screen: #/',
      '',
      'Error: ladder exploded with token=[redacted]',
    ]);
    expect(report).toContain('\n\nWhat I was doing:\nopened a horse race\n');
    expect(report).toContain('\n\n--- Stack trace ---\n');
    expect(report).toMatch(/\n\n--- Component stack ---\n.*Crashing/);
    expect(report).not.toContain('abc123');
    expect(copy.textContent).toBe('Copied!');

    await act(async () => vi.advanceTimersByTime(COPIED_FOR_MS - 1));
    expect(copy.textContent).toBe('Copied!');
    await act(async () => vi.advanceTimersByTime(1));
    expect(copy.textContent).toBe('Copy report');
  });

  it('renders the view again on "Try again without reloading"', async () => {
    let crash = true;
    function Flaky() {
      if (crash) throw new Error('once');
      return <p data-testid="recovered">back</p>;
    }
    const container = await render(
      <AppErrorBoundary>
        <Flaky />
      </AppErrorBoundary>,
    );
    crash = false;
    await act(async () => (byTestId(container, 'error-screen-retry') as HTMLButtonElement).click());
    expect(byTestId(container, 'recovered')).not.toBeNull();
  });

  it('copies through a hidden text area when the clipboard interface refuses', async () => {
    writeText.mockRejectedValue(new Error('not allowed'));
    const execCommand = vi.fn(() => true);
    Object.defineProperty(document, 'execCommand', { value: execCommand, configurable: true });
    const container = await render(
      <AppErrorBoundary>
        <Crashing />
      </AppErrorBoundary>,
    );
    const copy = byTestId(container, 'error-screen-copy') as HTMLButtonElement;
    await act(async () => copy.click());
    expect(execCommand).toHaveBeenCalledWith('copy');
    expect(copy.textContent).toBe('Copied!');
    expect(container.ownerDocument.querySelector('textarea[readonly]')).toBeNull();
  });
});
