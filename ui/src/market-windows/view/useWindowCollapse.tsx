import { useEffect, useMemo, useSyncExternalStore } from 'react';
import { IoChevronUpOutline, IoChevronDownOutline } from 'react-icons/io5';
import { isMac } from '../../app/chrome/isMac';
import { titleBarActionOrder } from '../../app/chrome/titleBarLayout';
import { Button } from '../../kit';
import { useTranslator } from '../../locales';
import { invoke } from '../../shell';
import { readSharedKv, windowCollapseKey, writeStorage } from '../../storage';
import { getCollapsedWindows, setCollapsedWindows, subscribeCollapsedWindows } from '../collapsedWindows';
import { useTitleBar } from '../TitleBarContext';
import type { MonitorInfo } from '../windowShell';
import { oneResizeAtATime, ownLogicalSize, setOwnLogicalSize } from './ownWindowSize';
import { createWindowCollapse, type WindowCollapse } from './windowCollapse';

function shellCollapse(label: string): WindowCollapse {
  const key = windowCollapseKey(label || 'unknown');
  return createWindowCollapse({
    size: ownLogicalSize,
    availableHeight: async () => {
      const monitor = await invoke<MonitorInfo | null>('plugin:window|current_monitor');
      const factor = monitor?.scaleFactor && monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
      const height = monitor?.workArea?.size.height ?? monitor?.size?.height;
      return typeof height === 'number' && height > 0 ? height / factor : null;
    },
    setSize: setOwnLogicalSize,
    oneResizeAtATime,
    // A GTK window that may not be resized is held at its content's size request, which is taller
    // than the title bar; so a collapsed window stays resizable and only the restore asks for it.
    setResizable: async (value) => {
      if (value) await invoke('plugin:window|set_resizable', { value });
    },
    setCollapsedFlag: setCollapsedWindows,
    readRecord: () => readSharedKv<unknown>(key, null),
    writeRecord: (record) => void writeStorage(key, record),
  });
}

let shared: { label: string; collapse: WindowCollapse } | null = null;
const collapseFor = (label: string) => {
  if (shared?.label !== label) shared = { label, collapse: shellCollapse(label) };
  return shared.collapse;
};

function CollapseControl({ label }: { label: string }) {
  const t = useTranslator();
  const collapsed = useSyncExternalStore(subscribeCollapsedWindows, getCollapsedWindows);
  const text = collapsed ? t('titleBar.restoreHeight') : t('titleBar.collapseHeight');
  return (
    <Button
      size="xs"
      data-testid="titlebar-collapse-height"
      data-collapsed={collapsed}
      tone={collapsed ? 'warn' : undefined}
      active={collapsed}
      icon={collapsed ? IoChevronDownOutline : IoChevronUpOutline}
      label={text}
      onClick={() => void collapseFor(label).toggle()}
    />
  );
}

/** Puts the collapse control of a window other than "main" into its title bar, and never reopens it collapsed. */
export function useWindowCollapse(label: string, enabled: boolean): void {
  const { addAction, removeAction } = useTitleBar();
  const Control = useMemo(() => () => <CollapseControl label={label} />, [label]);
  useEffect(() => {
    if (!enabled) return undefined;
    let live = true;
    void collapseFor(label).boot();
    void isMac().then((mac) => {
      if (!live) return;
      addAction({
        id: 'toggle-collapse-height',
        Component: Control,
        order: mac ? titleBarActionOrder.collapseHeightTrailing : titleBarActionOrder.collapseHeight,
        placement: mac ? 'trailing' : 'leading',
      });
    });
    return () => {
      live = false;
      removeAction('toggle-collapse-height');
    };
  }, [enabled, label, Control, addAction, removeAction]);
}
