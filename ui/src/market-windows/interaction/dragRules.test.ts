import { describe, expect, it } from 'vitest';
import { CROSS_MARKET_TEXT, dropOutcome, type DragSource } from './dragRules';

const source: DragSource = { selectionId: '11', marketId: '1.5', windowId: 'main', price: 2, hasUnmatched: true };
const target = (over: Partial<{ price: number | null; selectionId: string; marketId: string; windowId: string }> = {}) => ({
  price: 2.1, selectionId: '11', marketId: '1.5', windowId: 'main', ...over,
});

describe('dropping a dragged bet', () => {
  it.each([
    ['nowhere', null, true, { kind: 'none' }],
    ['no price under the pointer', target({ price: null }), true, { kind: 'none' }],
    ['another window', target({ windowId: '1_5:::marketView' }), true, { kind: 'none' }],
    ['another runner in the main window', target({ selectionId: '12' }), true, { kind: 'error', text: "You can't move bet from runner 11 to runner 12" }],
    ['another runner elsewhere', target({ selectionId: '12' }), false, { kind: 'none' }],
    ['another market', target({ marketId: '1.6' }), true, { kind: 'error', text: CROSS_MARKET_TEXT }],
    ['the same price', target({ price: 2 }), true, { kind: 'none' }],
    ['a new price replaces', target(), true, { kind: 'replace', price: 2.1 }],
  ])('%s', (_name, to, main, expected) => expect(dropOutcome(source, to, main)).toEqual(expected));

  it('triggers alone move by price', () => {
    expect(dropOutcome({ ...source, hasUnmatched: false }, target(), true)).toEqual({ kind: 'move-triggers', price: 2.1 });
  });
});
