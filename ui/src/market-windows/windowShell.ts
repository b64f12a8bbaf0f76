import { shellWindowHandle, type ClosableWindow } from '../utils/closeWindowCoordinated';
import { invoke } from '../shell';

export interface MonitorInfo {
  readonly scaleFactor?: number;
  readonly size?: { readonly width: number; readonly height: number };
  readonly workArea?: {
    readonly position: { readonly x: number; readonly y: number };
    readonly size: { readonly width: number; readonly height: number };
  };
}

export type WindowHandle = ClosableWindow & { readonly label: string };

/** What the window manager needs of the shell's windows. */
export interface WindowShell {
  labels(): Promise<readonly string[]>;
  focus(label: string): Promise<void>;
  currentMonitor(): Promise<MonitorInfo | null>;
  /** Settles when the shell has created the window, or rejects with its error. */
  create(options: Readonly<Record<string, unknown>>): Promise<void>;
  handle(label: string): WindowHandle;
}

export const bridgeWindowShell: WindowShell = {
  labels: () => invoke<string[]>('plugin:window|get_all_windows'),
  focus: async (label) => void (await invoke('plugin:window|set_focus', { label })),
  currentMonitor: () => invoke<MonitorInfo | null>('plugin:window|current_monitor'),
  create: async (options) => void (await invoke('plugin:webview|create_webview_window', { options })),
  handle: (label) => shellWindowHandle(label) as WindowHandle,
};
