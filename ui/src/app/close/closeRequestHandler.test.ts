import { afterEach, describe, expect, it, vi } from 'vitest';
import type { CloseOptions } from '../../utils';
import { closeApplication, mainLast } from './closeApplication';
import { createCloseRequestHandler, type CloseRequestDeps } from './closeRequestHandler';

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

function setup(label: string, overrides: Partial<CloseRequestDeps> = {}) {
  const emit = vi.fn(async () => undefined);
  const notifyClosed = vi.fn();
  let handler: ReturnType<typeof createCloseRequestHandler>;
  // The real close call raises a second close request, which must now go through.
  const closeWindow = vi.fn(async (_window: unknown, options?: CloseOptions) => {
    options?.beforeClose?.();
    const second = { preventDefault: vi.fn() };
    handler.handleCloseRequested(second);
    expect(second.preventDefault).not.toHaveBeenCalled();
  });
  handler = createCloseRequestHandler({
    label,
    self: { label, close: async () => undefined },
    closeWindow,
    emit,
    notifyClosed,
    hasCloseGuard: () => false,
    waitCloseGuard: async () => true,
    userConfirmedClose: () => false,
    ...overrides,
  });
  const request = () => {
    const r = { preventDefault: vi.fn() };
    handler.handleCloseRequested(r);
    return r;
  };
  return { handler, request, emit, notifyClosed, closeWindow };
}

describe('handleCloseRequested', () => {
  it('in the main window turns every close into the confirmation until the user said yes', () => {
    let confirmed = false;
    const { request, emit, closeWindow } = setup('main', { userConfirmedClose: () => confirmed });
    expect(request().preventDefault).toHaveBeenCalled();
    expect(emit).toHaveBeenCalledWith('show-close-confirmation');
    confirmed = true;
    expect(request().preventDefault).not.toHaveBeenCalled();
    expect(closeWindow).not.toHaveBeenCalled();
  });

  it.each([
    ['1_23:::marketView', ['market-undock-window-closed', 'market-window-closed']],
    ['1_23:::marketCharts', ['charts-window-closing']],
    ['1_23::::456', []],
    ['1_23:::matrix', []],
  ])('window %s closes itself through the coordinated close, announcing %j first', async (label, events) => {
    // Each notice is answered a moment after it is sent; the close must wait for the answers.
    const steps: string[] = [];
    const { handler, request, closeWindow } = setup(label, {
      emit: async (event) => {
        steps.push(event);
        await Promise.resolve();
        steps.push('answered');
      },
    });
    closeWindow.mockImplementationOnce(async (_window, options) => {
      steps.push('close');
      options?.beforeClose?.();
    });
    expect(request().preventDefault).toHaveBeenCalled();
    expect(handler.windowCloseState()).toBe('draining');
    await flush();
    expect(closeWindow).toHaveBeenCalledTimes(1);
    expect(handler.windowCloseState()).toBe('ready');
    expect(steps).toEqual([...events.flatMap((event) => [event, 'answered']), 'close']);
  });

  it('a notice that fails to go is written to the console and the close goes on', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { request, closeWindow } = setup('1_23:::marketView', { emit: async () => Promise.reject(new Error('no bridge')) });
    request();
    await flush();
    expect(error.mock.calls.map(([text]) => text)).toEqual(['market-undock-window-closed emit failed:', 'market-window-closed emit failed:']);
    expect(closeWindow).toHaveBeenCalledTimes(1);
    error.mockRestore();
  });

  it('a guard that says no leaves the window open, idle and receiving events again', async () => {
    const { handler, request, notifyClosed, closeWindow } = setup('1_2:::marketView', {
      hasCloseGuard: () => true,
      waitCloseGuard: async () => false,
    });
    request();
    expect(handler.windowCloseState()).toBe('confirming');
    expect(request().preventDefault).toHaveBeenCalled();
    await flush();
    expect(handler.windowCloseState()).toBe('idle');
    expect(notifyClosed).toHaveBeenCalledWith('1_2:::marketView');
    expect(closeWindow).not.toHaveBeenCalled();
  });

  it('a close that never reached the close call re-arms; a failed one goes back to idle', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const skipped = setup('1_2::::3', { closeWindow: async () => undefined });
    skipped.request();
    await flush();
    expect(skipped.handler.windowCloseState()).toBe('idle');
    expect(skipped.notifyClosed).toHaveBeenCalledWith('1_2::::3');
    expect(warn).toHaveBeenCalledWith('self-close resolved without proceeding to teardown; re-arming');

    const failed = setup('1_2::::3', { closeWindow: async () => Promise.reject(new Error('gone')) });
    failed.request();
    await flush();
    expect(failed.handler.windowCloseState()).toBe('idle');
    expect(error).toHaveBeenCalledWith('self-close error:', expect.any(Error));
  });
});

describe('closeApplication', () => {
  afterEach(() => {
    delete window.__QX_USER_CONFIRMED_CLOSE__;
    vi.restoreAllMocks();
  });

  it('puts main last', () => {
    expect(mainLast(['main', 'a', 'b'])).toEqual(['a', 'b', 'main']);
  });

  it('confirms, releases the guards, closes every window with main last and exits 0, whatever fails', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const steps: string[] = [];
    let open = ['main', '1_2:::marketView', '1_3::::4', '1_5::::6'];
    let listings = 0;
    await closeApplication({
      invoke: async (cmd) => {
        if (cmd === 'plugin:window|get_all_windows') {
          listings += 1;
          return open;
        }
        steps.push(cmd);
        if (cmd === 'confirm_app_close') throw 'only the main window can quit the app';
        return null;
      },
      emit: async (event, payload) => void steps.push(`emit ${event} ${JSON.stringify(payload)}`),
      closeWindow: async (window) => {
        // What is still open when each close starts shows whether the one before had gone.
        steps.push(`close ${window?.label} with ${open.join(' ')} open`);
        if (window?.label === '1_2:::marketView') throw new Error('stuck');
        // This one takes a while to go: the next close waits for it.
        if (window?.label === '1_3::::4') setTimeout(() => (open = open.filter((l) => l !== '1_3::::4')), 120);
        else open = open.filter((l) => l !== window?.label);
      },
      exit: async (code) => steps.push(`exit ${code}`),
    });
    expect(window.__QX_USER_CONFIRMED_CLOSE__).toBe(true);
    expect(steps).toEqual([
      'confirm_app_close',
      'emit close-guard-release {}',
      'close 1_2:::marketView with main 1_2:::marketView 1_3::::4 1_5::::6 open',
      'close 1_3::::4 with main 1_2:::marketView 1_3::::4 1_5::::6 open',
      'close 1_5::::6 with main 1_2:::marketView 1_5::::6 open',
      'close main with main 1_2:::marketView open',
      'exit 0',
    ]);
    expect(listings).toBeGreaterThan(3);
    expect(console.error).toHaveBeenCalledWith('Error closing 1_2:::marketView:', expect.any(Error));
  });
});
