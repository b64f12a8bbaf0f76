import { describe, expect, it } from 'vitest';
import { createPaintScheduler, type SchedulerClock } from './paintScheduler';
import { ladderCanvasSize, newDirectionTracker, scrollDirection, tileCovers, tileHeightFor, tileMargins, tileQuantum, tileTopFor } from './tiling';
import { createMinimapScheduler } from '../minimap/minimapScheduler';

/** A clock whose timers and frames run only when the test advances it; frames come every 16 ms. */
function simulatedClock() {
  let now = 1000;
  let nextId = 1;
  const timers = new Map<number, { at: number; run: () => void }>();
  const frames = new Map<number, () => void>();
  const flags = { hidden: false, collapsed: false };
  const clock: SchedulerClock = {
    now: () => now,
    setTimer: (run, ms) => {
      timers.set(nextId, { at: now + ms, run });
      return nextId++;
    },
    clearTimer: (id) => void timers.delete(id as number),
    frame: (run) => {
      frames.set(nextId, run);
      return nextId++;
    },
    cancelFrame: (id) => void frames.delete(id as number),
    hidden: () => flags.hidden,
    collapsed: () => flags.collapsed,
  };
  const advance = (ms: number) => {
    const end = now + ms;
    while (now < end) {
      now += 1;
      for (const [id, timer] of [...timers]) if (timer.at <= now) {
        timers.delete(id);
        timer.run();
      }
      if (now % 16 === 0) for (const [id, run] of [...frames]) {
        frames.delete(id);
        run();
      }
    }
  };
  return { clock, advance, flags, now: () => now };
}

describe('repaint scheduling on a simulated clock', () => {
  const setup = () => {
    const sim = simulatedClock();
    const paints: { at: number; dirty: boolean }[] = [];
    const scheduler = createPaintScheduler((dirty) => paints.push({ at: sim.now(), dirty }), sim.clock);
    return { sim, paints, scheduler };
  };

  it('a paint asked 10 ms after the last waits out the 33 ms budget, then a frame; a forced one only the frame', () => {
    const { sim, paints, scheduler } = setup();
    scheduler.invalidate();
    const first = paints[0]!.at;
    sim.advance(10);
    scheduler.request();
    sim.advance(100);
    expect(paints[1]!.at - first).toBeGreaterThanOrEqual(33);
    expect(paints[1]!.at % 16).toBe(0);
    expect(paints[1]!.at - first).toBeLessThan(33 + 17);
    sim.advance(5);
    scheduler.request(true);
    const asked = sim.now();
    sim.advance(40);
    expect(paints[2]!.at - asked).toBeLessThanOrEqual(16);
  });

  it('drops a normal request while one is scheduled; a forced one replaces it', () => {
    const { sim, paints, scheduler } = setup();
    scheduler.invalidate();
    scheduler.request();
    scheduler.request();
    scheduler.request(true);
    sim.advance(100);
    expect(paints).toHaveLength(2);
  });

  it('paints at once in a hidden document and not at all while collapsed, keeping the rows stale', () => {
    const { sim, paints, scheduler } = setup();
    sim.flags.hidden = true;
    scheduler.request();
    expect(paints).toHaveLength(1);
    sim.flags.collapsed = true;
    scheduler.request(true);
    scheduler.invalidate();
    sim.advance(200);
    expect(paints).toHaveLength(1);
    expect(scheduler.dirty).toBe(true);
  });

  it('a burst paints now and again after 40 and 120 ms, each with fresh rows', () => {
    const { sim, paints, scheduler } = setup();
    scheduler.invalidate();
    const start = sim.now();
    scheduler.burst();
    sim.advance(200);
    const times = paints.slice(1).map((paint) => paint.at - start);
    expect(times).toHaveLength(3);
    expect(times[1]).toBeGreaterThanOrEqual(40);
    expect(times[2]).toBeGreaterThanOrEqual(120);
    expect(paints.slice(1).every((paint) => paint.dirty)).toBe(true);
  });

  it('nothing paints after dispose', () => {
    const { sim, paints, scheduler } = setup();
    scheduler.request(true);
    scheduler.dispose();
    sim.advance(100);
    expect(paints).toHaveLength(0);
  });
});

describe('minimap redraw rate', () => {
  it('redraws at most once per 120 ms and not while collapsed', () => {
    const sim = simulatedClock();
    const draws: number[] = [];
    const minimap = createMinimapScheduler(() => draws.push(sim.now()), sim.clock);
    minimap.request();
    sim.advance(20);
    for (let i = 0; i < 10; i++) {
      minimap.request();
      sim.advance(10);
    }
    sim.advance(300);
    expect(draws).toHaveLength(2);
    expect(draws[1]! - draws[0]!).toBeGreaterThanOrEqual(120);
    sim.flags.collapsed = true;
    minimap.request();
    sim.advance(300);
    expect(draws).toHaveLength(2);
  });
});

describe('tiles', () => {
  it.each([[1, 1], [1.25, 4], [1.5, 2], [2, 1], [Math.PI, 1]])('pixel ratio %d has a tile quantum of %d', (dpr, expected) =>
    expect(tileQuantum(dpr)).toBe(expected));

  it('is the viewport plus 600 px each side in whole units, or the content when that is shorter', () => {
    expect(tileHeightFor({ viewportHeight: 500, contentHeight: 7000, quantum: 1 })).toBe(1728);
    expect(tileHeightFor({ viewportHeight: 500, contentHeight: 7000, quantum: 4 })).toBe(1728);
    expect(tileHeightFor({ viewportHeight: 500, contentHeight: 1500, quantum: 1 })).toBe(1500);
  });

  it('keeps its top 300 px behind a steady downward scroll and centres when still', () => {
    const base = { viewportHeight: 500, tileHeight: 1728, contentHeight: 7000, quantum: 1 };
    expect(tileTopFor({ ...base, scrollTop: 2000, direction: 1 })).toBe(1700);
    expect(tileTopFor({ ...base, scrollTop: 2000, direction: -1 })).toBe(2000 + 500 + 300 - 1728);
    expect(tileTopFor({ ...base, scrollTop: 2000, direction: 0 })).toBe(2000 - 614);
    expect(tileTopFor({ ...base, scrollTop: 6500, direction: 0 })).toBe(7000 - 1728);
    expect(tileTopFor({ ...base, scrollTop: 10, direction: 0 })).toBe(0);
  });

  it('covers only with the margins of the direction it is moving in', () => {
    const tile = { top: 1700, height: 1728, contentHeight: 7000, viewportHeight: 500 };
    const down = tileMargins(1, 1);
    expect(down).toEqual({ above: 250, below: 700 });
    expect(tileMargins(0, 0)).toEqual({ above: 250, below: 250 });
    expect(tileCovers({ ...tile, scrollTop: 2000, marginAbove: down.above, marginBelow: down.below })).toBe(true);
    expect(tileCovers({ ...tile, scrollTop: 2300, marginAbove: down.above, marginBelow: down.below })).toBe(false);
    expect(tileCovers({ ...tile, top: Number.NaN, scrollTop: 2000, marginAbove: 0, marginBelow: 0 })).toBe(false);
    expect(tileCovers({ top: 0, height: 7000, contentHeight: 7000, scrollTop: 6000, viewportHeight: 500, marginAbove: 900, marginBelow: 900 })).toBe(true);
  });

  it('switches direction only after 8 px against it', () => {
    const tracker = newDirectionTracker(100);
    expect(scrollDirection(tracker, 110, 1)).toBe(1);
    expect(scrollDirection(tracker, 105, 1)).toBe(1);
    expect(scrollDirection(tracker, 102, 1)).toBe(-1);
  });

  it('draws a very tall content at a reduced scale, never beyond 16384 device pixels', () => {
    const size = ladderCanvasSize({ width: 288, dpr: 2, viewportHeight: 500, contentHeight: 350 * 60, rowHeight: 60, tiling: false });
    expect(size.backingHeight).toBeLessThanOrEqual(16384);
    expect(size.scale).toBeCloseTo(16384 / 21000, 6);
    const tiled = ladderCanvasSize({ width: 288, dpr: 2, viewportHeight: 500, contentHeight: 7000, rowHeight: 20, tiling: true });
    expect([tiled.backingWidth, tiled.backingHeight, tiled.headerBackingHeight]).toEqual([576, 3456, 40]);
  });
});
