import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { TitleBarProvider } from '../../market-windows';
import type { NativeEvent } from '../../shell';
import { byTestId, cleanup, render } from '../testing';
import { TitleBar } from './TitleBar';

afterEach(cleanup);

function shell(label: string) {
  const calls: [string, unknown][] = [];
  const listeners = new Map<string, (e: NativeEvent) => void>();
  vi.stubGlobal('__KELVARIN__', {
    label,
    invoke: async (cmd: string, args?: unknown) => {
      calls.push([cmd, args]);
      return cmd === 'plugin:os|os_type' ? 'linux' : null;
    },
    listen: (event: string, handler: (e: NativeEvent) => void) => {
      listeners.set(event, handler);
      return () => listeners.delete(event);
    },
  });
  return { calls, listeners };
}

const click = (element: Element | null) => act(async () => element?.dispatchEvent(new MouseEvent('click', { bubbles: true })));

describe('TitleBar', () => {
  it('draws its own minimise and close and switches the native decorations off', async () => {
    const { calls } = shell('1_2::::3');
    const container = await render(<TitleBarProvider><TitleBar title="Kelvarin" /></TitleBarProvider>);
    await act(async () => undefined);
    expect(byTestId(container, 'titlebar-title')?.textContent).toBe('Kelvarin');
    expect(byTestId(container, 'titlebar-minimize')?.getAttribute('tabindex')).toBe('-1');
    expect(calls).toContainEqual(['plugin:window|set_decorations', { value: false }]);
    await click(byTestId(container, 'titlebar-minimize'));
    await click(byTestId(container, 'titlebar-close'));
    expect(calls.map(([cmd]) => cmd)).toEqual(expect.arrayContaining(['plugin:window|minimize', 'plugin:window|close']));
  });

  it('in the main window asks first, from its close button or main\'s own close request, and No logs the cancel', async () => {
    const { calls, listeners } = shell('main');
    await render(<TitleBarProvider><TitleBar /></TitleBarProvider>);
    await act(async () => undefined);
    await click(byTestId(document.body, 'titlebar-close'));
    expect(byTestId(document.body, 'close-confirmation')?.textContent).toContain('Are you sure you want to close Kelvarin?');
    expect(calls.map(([cmd]) => cmd)).not.toContain('plugin:window|close');
    await click(byTestId(document.body, 'close-confirmation-no'));
    expect(byTestId(document.body, 'close-confirmation')).toBeNull();
    expect(calls).toContainEqual(['log_conn_event_js', { event: 'app-close-cancelled', detail: '' }]);

    const ask = (source: string | null) =>
      act(async () => listeners.get('show-close-confirmation')?.({ event: 'show-close-confirmation', payload: null, target: null, source }));
    await ask('1_2:::marketView');
    await ask('radar-1');
    expect(byTestId(document.body, 'close-confirmation')).toBeNull();
    await ask('main');
    expect(byTestId(document.body, 'close-confirmation')).not.toBeNull();
  });
});
