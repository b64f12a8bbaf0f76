import { act, useLayoutEffect } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createRoot, type Root } from 'react-dom/client';
import type { MarketState } from '../../market-data';
import { ClosePositionsWarningModal, CONFIRM_ARM_MS } from './ClosePositionsWarningModal';
import { exposureText, isCloseWarningDisabled, summariseOpenPosition } from './openPosition';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const market = (orders: { matched?: unknown[]; unmatched?: unknown[] }, status = 'OPEN') =>
  ({ marketId: '1.5', status, runners: [{ selectionId: '11', activeOrders: { matched: orders.matched ?? [], unmatched: orders.unmatched ?? [] } }] }) as unknown as MarketState;
const unmatched = [{ betId: '1', side: 'BACK', sizeRemaining: 5 }];
const matched = [{ betId: '2', side: 'BACK', sizeMatched: 10, avgPriceMatched: 3 }];

describe('open position', () => {
  it.each([
    ['only unmatched bets', market({ unmatched }), 0, 'bets'],
    ['an armed trigger wins', market({ unmatched, matched }), 2, 'triggers'],
    ['a position with unmatched bets', market({ unmatched, matched }), 0, 'both'],
    ['a position alone', market({ matched }), 0, 'position'],
    ['nothing', market({}), 0, null],
    ['a closed market', market({ unmatched, matched }, 'CLOSED'), 2, null],
  ])('%s gives %s', (_, state, triggers, reason) => expect(summariseOpenPosition(state, { triggers }).reason).toBe(reason));

  it('counts exposure as size times price, lays against backs, and shows it with at most 2 decimals', () => {
    const summary = summariseOpenPosition(market({ matched: [...matched, { side: 'LAY', sizeMatched: 5, avgPriceMatched: 2.333 }] }));
    expect(exposureText(summary.exposure)).toBe('18.34');
    expect(exposureText(-1)).toBe('0');
  });

  it('the opt-out silences positions and bets, never triggers', () => {
    expect(isCloseWarningDisabled('bets', { warnOnClose: false })).toBe(true);
    expect(isCloseWarningDisabled('triggers', { warnOnClose: false })).toBe(false);
    expect(isCloseWarningDisabled('position', { warnOnClose: undefined })).toBe(false);
  });
});

describe('close warning', () => {
  let root: Root | undefined;
  afterEach(() => {
    act(() => root?.unmount());
    document.body.replaceChildren();
    vi.useRealTimers();
  });

  it('ignores a confirm click within 350 ms of opening, takes one after, and Escape cancels', async () => {
    vi.useFakeTimers();
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    const container = document.createElement('div');
    document.body.append(container);
    root = createRoot(container);
    await act(async () => root?.render(<ClosePositionsWarningModal isOpen reason="triggers" triggers={1} onConfirm={onConfirm} onCancel={onCancel} />));
    const confirm = () => document.querySelector('[data-testid="closePositionsWarning-confirm"]') as HTMLButtonElement;
    expect(document.querySelector('[data-testid="closePositionsWarning"]')?.textContent).toContain('There is 1 active trigger');
    expect(document.activeElement?.getAttribute('data-testid')).toBe('closePositionsWarning-cancel');
    act(() => confirm().click());
    await act(async () => vi.advanceTimersByTime(CONFIRM_ARM_MS - 1));
    act(() => confirm().click());
    expect(onConfirm).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    act(() => confirm().click());
    expect(onConfirm).toHaveBeenCalledOnce();
    act(() => void document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true })));
    expect(onCancel).toHaveBeenCalledOnce();
  });

  // Clicks the confirm button in the commit that shows the dialog, before any effect has run:
  // what a double click on the window's close meets.
  function ClickOnShow({ open, onSeen }: { open: boolean; onSeen: (disabled: boolean) => void }) {
    useLayoutEffect(() => {
      if (!open) return;
      const confirm = document.querySelector('[data-testid="closePositionsWarning-confirm"]') as HTMLButtonElement;
      onSeen(confirm.disabled);
      confirm.click();
    }, [open, onSeen]);
    return null;
  }

  it('holds the confirm button again each time it opens, from its first frame', async () => {
    vi.useFakeTimers();
    const onConfirm = vi.fn();
    const seen: boolean[] = [];
    const onSeen = (disabled: boolean) => void seen.push(disabled);
    const container = document.createElement('div');
    document.body.append(container);
    root = createRoot(container);
    const show = (open: boolean) =>
      act(async () =>
        root?.render(
          <>
            <ClosePositionsWarningModal isOpen={open} reason="bets" bets={1} onConfirm={onConfirm} onCancel={() => undefined} />
            <ClickOnShow open={open} onSeen={onSeen} />
          </>,
        ),
      );
    await show(true);
    await act(async () => vi.advanceTimersByTime(CONFIRM_ARM_MS));
    await show(false);
    await show(true);
    expect(seen).toEqual([true, true]);
    expect(onConfirm).not.toHaveBeenCalled();
  });
});
