import './chrome.css';
import { useEffect, useState, useSyncExternalStore, type MouseEvent } from 'react';
import { IoClose, IoRemove } from 'react-icons/io5';
import { Button } from '../../kit';
import { useTranslator } from '../../locales';
import {
  DEFAULT_TITLE, getCollapsedWindows, subscribeCollapsedWindows, useTitleBar, waitCloseGuard, type TitleBarAction,
} from '../../market-windows';
import { currentWindowLabel, listenFrom } from '../../shell';
import { emit, invoke, logConnEvent, MAIN_WINDOW_LABEL } from '../../utils';
import {
  CLOSE_CONTROL_SENDERS, closeApplication, CloseConfirmationModal, isMarketViewLabel, marketIdOfLabel, SHOW_CLOSE_CONFIRMATION,
} from '../close';
import { useWindowWidth } from '../../utils/useWindowWidth';
import { isMac } from './isMac';
import { arrangeTitleBarActions, WINDOW_CONTROLS_WIDTH } from './titleBarLayout';

const NARROW_WINDOW = 340;

function ActionSlot({ action }: { action: TitleBarAction }) {
  const { Component } = action;
  if (Component) return <Component />;
  return (
    <Button
      size="xs"
      data-testid={`titlebar-action-${action.id}`}
      tone={action.tone}
      icon={action.icon}
      active={action.active}
      label={action.label}
      onClick={action.onClick}
    />
  );
}

async function closeThisWindow(label: string): Promise<void> {
  if (isMarketViewLabel(label)) {
    if (!(await waitCloseGuard())) return;
    await emit('market-undock-window-closed', { marketId: marketIdOfLabel(label) }).catch((error: unknown) =>
      console.error('Error emitting market-undock-window-closed event:', error),
    );
  }
  await invoke('plugin:window|close').catch((error: unknown) => console.error('Error closing window:', error));
}

// Buttons, fields and links inside the bar are not handles for moving the window.
const isInteractive = (target: EventTarget) => target instanceof Element && target.closest('button, input, a, select') !== null;

export function TitleBar({ title }: { title?: string }) {
  const t = useTranslator();
  const bar = useTitleBar();
  const label = currentWindowLabel() ?? MAIN_WINDOW_LABEL;
  const isMain = label === MAIN_WINDOW_LABEL;
  const [mac, setMac] = useState<boolean | null>(null);
  const [confirming, setConfirming] = useState(false);
  const collapsed = useSyncExternalStore(subscribeCollapsedWindows, getCollapsedWindows);
  const width = useWindowWidth();

  useEffect(() => {
    let live = true;
    void isMac().then((onMac) => {
      if (!live) return;
      setMac(onMac);
      if (!onMac) {
        invoke('plugin:window|set_decorations', { value: false }).catch((error: unknown) =>
          console.error('Error applying window decorations:', error),
        );
      }
    });
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    if (!isMain) return undefined;
    let stop: (() => void) | undefined;
    let live = true;
    listenFrom(SHOW_CLOSE_CONFIRMATION, CLOSE_CONTROL_SENDERS, () => setConfirming(true)).then(
      (unlisten) => (live ? (stop = unlisten) : unlisten()),
      () => undefined,
    );
    return () => {
      live = false;
      stop?.();
    };
  }, [isMain]);

  const { leading, trailing } = arrangeTitleBarActions(bar.actions, collapsed);
  const showButtons = mac === false;
  const onClose = () => (isMain ? setConfirming(true) : void closeThisWindow(label));
  const startDrag = (event: MouseEvent) => {
    if (event.button !== 0 || isInteractive(event.target)) return;
    invoke('plugin:window|start_dragging').catch(() => undefined);
  };

  return (
    <>
      <div
        className="titlebar fixed inset-x-0 top-0 z-[9999] flex h-[var(--qx-titlebar-h)] select-none items-center border-b border-[var(--qx-line)] bg-[var(--qx-s1)]"
        data-testid="titlebar"
        onMouseDown={startDrag}
      >
        {showButtons ? (
          <div
            className="absolute left-0 top-0 h-[4px] cursor-ns-resize"
            style={{ right: WINDOW_CONTROLS_WIDTH }}
            data-testid="titlebar-resize-strip"
          />
        ) : null}
        <div className="flex min-w-0 flex-1 items-center gap-2" style={{ paddingLeft: mac ? 70 : 8 }}>
          {leading.map((action) => <ActionSlot key={action.id} action={action} />)}
          {width > NARROW_WINDOW ? <img src="icon.svg" alt="" width={16} height={16} data-testid="titlebar-icon" /> : null}
          <span className="min-w-0 truncate text-[13px] font-medium text-[var(--qx-t1)]" data-testid="titlebar-title">
            {bar.title !== DEFAULT_TITLE ? bar.title : title || DEFAULT_TITLE}
          </span>
          <div className="ml-auto flex items-center gap-1 pr-1">
            {trailing.map((action) => <ActionSlot key={action.id} action={action} />)}
          </div>
        </div>
        {showButtons ? (
          <div className="flex h-full items-center gap-[2px]">
            <button
              type="button"
              tabIndex={-1}
              data-testid="titlebar-minimize"
              className="flex h-[20px] w-[20px] items-center justify-center rounded-[var(--qx-r-ctl)] text-[var(--qx-t2)] hover:bg-[var(--qx-s3)] hover:text-[var(--qx-t1)]"
              title={t('titleBar.minimize', { defaultValue: 'Minimize' })}
              aria-label={t('titleBar.minimize', { defaultValue: 'Minimize' })}
              onClick={() => invoke('plugin:window|minimize').catch((error: unknown) => console.error('Error minimizing window:', error))}
            >
              <IoRemove size={14} aria-hidden />
            </button>
            <button
              type="button"
              tabIndex={-1}
              data-testid="titlebar-close"
              className="flex h-[30px] w-[30px] items-center justify-center text-[var(--qx-t2)] hover:bg-[var(--qx-danger)] hover:text-white"
              title={t('shared.close', { defaultValue: 'Close' })}
              aria-label={t('shared.close', { defaultValue: 'Close' })}
              onClick={onClose}
            >
              <IoClose size={16} aria-hidden />
            </button>
          </div>
        ) : null}
      </div>
      {confirming ? (
        <CloseConfirmationModal
          onCancel={() => {
            setConfirming(false);
            logConnEvent('app-close-cancelled', '');
          }}
          onConfirm={() => void closeApplication()}
        />
      ) : null}
    </>
  );
}
