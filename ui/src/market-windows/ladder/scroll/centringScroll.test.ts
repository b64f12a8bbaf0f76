import { describe, expect, it } from 'vitest';
import { autoCentreDue, AUTO_CENTRE_EVERY_MS, AUTO_CENTRE_IDLE_MS, createCentring, FIRST_CENTRE_DELAY_MS } from './centring';
import { createScrollMemory, ladderScrollPlace, SCROLL_MEMORY_LIMIT, SCROLL_MEMORY_MAX_AGE_MS } from './scrollMemory';
import { newWheelAccumulator, steppedOffset, wheelMove, wheelStepPx, WHEEL_LINE_MODE } from './wheelStep';

describe('centring', () => {
  const ladder = (inside = false) => {
    const state = { centres: 0, inside };
    const centring = createCentring(() => {
      state.centres += 1;
      return true;
    }, () => state.inside);
    return { state, centring };
  };

  it('centres politely at once when the pointer is outside, and marks the ladder centred once', () => {
    const { state, centring } = ladder();
    expect(centring.polite()).toBe(true);
    expect(state.centres).toBe(1);
    expect(centring.state.centredOnce).toBe(true);
  });

  it('centres a never-centred ladder under the pointer once, then defers until the pointer leaves', () => {
    const { state, centring } = ladder(true);
    centring.polite();
    expect(state.centres).toBe(1);
    centring.polite();
    expect(state.centres).toBe(1);
    expect(centring.state.recentrePending).toBe(true);
    state.inside = false;
    centring.settle();
    expect(state.centres).toBe(2);
    expect(centring.state.recentrePending).toBe(false);
  });

  it('a scroll clears a waiting centring; forced centring ignores the pointer', () => {
    const { state, centring } = ladder(true);
    centring.polite();
    centring.polite();
    centring.scrolled();
    centring.settle();
    expect(state.centres).toBe(1);
    centring.centre();
    expect(state.centres).toBe(2);
  });

  it('fails without a height and stays never-centred', () => {
    const centring = createCentring(() => false, () => false);
    expect(centring.polite()).toBe(false);
    expect(centring.state.centredOnce).toBe(false);
  });

  // A ladder just opened: [centred or scrolled before, runner has a price to centre on, ladder has a height] → centres, then counts as centred.
  it.each([
    ['a new ladder with prices and a height', false, true, true, 1, true],
    ['a new ladder whose runner has no prices yet', false, false, true, 0, false],
    ['a new ladder without a height yet', false, true, false, 0, false],
    ['a ladder centred or scrolled before', true, true, true, 0, true],
  ])('on open, %s', (_what, before, hasPrice, hasHeight, centres, centredOnce) => {
    let count = 0;
    const centring = createCentring(() => {
      if (!hasHeight) return false;
      count += 1;
      return true;
    }, () => false);
    if (before) centring.scrolled();
    centring.opened(hasPrice);
    expect([count, centring.state.centredOnce]).toEqual([centres, centredOnce]);
  });

  it('the first centring waits a second and the automatic one ticks every two', () => {
    expect([FIRST_CENTRE_DELAY_MS, AUTO_CENTRE_EVERY_MS, AUTO_CENTRE_IDLE_MS]).toEqual([1000, 2000, 4000]);
  });

  it('auto-centres on a simulated clock only after 4 s without pointer activity, never while hovered', () => {
    const ticks = (lastInteractionAt: number, pointerInside: boolean, hovered: boolean, visible = true) => {
      const due: number[] = [];
      for (let now = AUTO_CENTRE_EVERY_MS; now <= 12000; now += AUTO_CENTRE_EVERY_MS) {
        if (autoCentreDue({ visible, pointerInside, hovered, now, lastInteractionAt })) due.push(now);
      }
      return due;
    };
    expect(ticks(1000, false, false)).toEqual([6000, 8000, 10000, 12000]);
    expect(ticks(2000, false, false)).toEqual([6000, 8000, 10000, 12000]);
    expect(ticks(2001, false, false)).toEqual([8000, 10000, 12000]);
    expect(ticks(0, true, true)).toEqual([]);
    expect(ticks(0, false, true)).toEqual([]);
    expect(ticks(0, false, false, false)).toEqual([]);
  });
});

describe('stepped wheel', () => {
  const step = wheelStepPx(2, 20);

  it.each([[2, 20, 40], [undefined, 20, 20], [0, 20, 20], [2.6, 18, 54]])('%j rows of %d px step %d px', (rows, height, expected) =>
    expect(wheelStepPx(rows, height)).toBe(expected));

  it('moves exactly two rows per notch and keeps rows aligned', () => {
    const acc = newWheelAccumulator();
    let offset = 1007;
    for (const at of [0, 200, 400]) offset = steppedOffset(offset, 20, wheelMove(acc, { deltaY: 100, deltaMode: 0, at }, step));
    expect(offset).toBe(1000 + 3 * 40);
    expect(offset % 20).toBe(0);
    expect(wheelMove(acc, { deltaY: -3, deltaMode: WHEEL_LINE_MODE, at: 410 }, step)).toBe(-40);
  });

  it('adds up small quick deltas into whole steps and ignores a zero delta', () => {
    const quick = newWheelAccumulator();
    quick.lastAt = 0;
    const summed = [15, 15, 15, 15].map((deltaY, i) => wheelMove(quick, { deltaY, deltaMode: 0, at: 10 + i * 10 }, step));
    expect(summed).toEqual([0, 0, 40, 0]);
    expect(wheelMove(quick, { deltaY: 0, deltaMode: 0, at: 60 }, step)).toBe(0);
  });
});

describe('scroll memory', () => {
  it('restores an offset younger than ten minutes', () => {
    const memory = createScrollMemory();
    memory.remember('m:s:w', 640, 0);
    expect(memory.recall('m:s:w', SCROLL_MEMORY_MAX_AGE_MS - 1)).toBe(640);
    expect(memory.recall('m:s:w', SCROLL_MEMORY_MAX_AGE_MS)).toBeNull();
    expect(memory.recall('other', 0)).toBeNull();
  });

  it('keeps 500 entries, dropping the oldest written; a write makes its key newest', () => {
    const memory = createScrollMemory();
    for (let i = 0; i < SCROLL_MEMORY_LIMIT; i++) memory.remember(`k${i}`, i, 0);
    memory.remember('k0', 5, 1);
    memory.remember('new', 1, 2);
    expect(memory.size).toBe(500);
    expect(memory.recall('k0', 3)).toBe(5);
    expect(memory.recall('k1', 3)).toBeNull();
    expect(memory.recall('new', 3)).toBe(1);
  });

  // A ladder's life in the memory: the scroll offsets its scroll events saw, then its unmount
  // (when its container, detached, reads 0), then what the next ladder of the same key restores.
  it.each([
    ['left before it was centred or scrolled: the next one centres', [], null],
    ['centred, then left: the next one shows the centred rows', [4210], 4210],
    ['centred, scrolled away, then left: the last offset on screen', [4210, 6000, 5800], 5800],
    ['scrolled to the top, then left: the top', [4210, 0], 0],
  ])('%s', (_what, scrolls, restored) => {
    const memory = createScrollMemory();
    const first = ladderScrollPlace(memory, 'm:s:w');
    expect(first.restore(0)).toBeNull();
    scrolls.forEach((top, i) => first.scrolled(top, i));
    first.leave(10);
    expect(ladderScrollPlace(memory, 'm:s:w').restore(20)).toBe(restored);
  });

  it('a restored ladder that leaves without scrolling keeps its place for the one after', () => {
    const memory = createScrollMemory();
    ladderScrollPlace(memory, 'k').scrolled(640, 0);
    const second = ladderScrollPlace(memory, 'k');
    expect(second.restore(SCROLL_MEMORY_MAX_AGE_MS - 10)).toBe(640);
    second.leave(SCROLL_MEMORY_MAX_AGE_MS - 5);
    expect(ladderScrollPlace(memory, 'k').restore(SCROLL_MEMORY_MAX_AGE_MS + 100)).toBe(640);
  });
});
