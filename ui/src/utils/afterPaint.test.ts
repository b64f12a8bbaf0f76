import { describe, expect, it } from 'vitest';
import { afterNextPaint } from './afterPaint';

/** A window whose frames and timers run when the test says. */
function frameHost(withFrames = true) {
  const frames: Array<() => void> = [];
  const timers: Array<() => void> = [];
  const host = {
    setTimeout: ((callback: () => void) => timers.push(callback) - 1) as unknown as typeof setTimeout,
    clearTimeout: ((id: number) => void (timers[id] = () => undefined)) as unknown as typeof clearTimeout,
    ...(withFrames
      ? {
          requestAnimationFrame: (callback: () => void) => frames.push(callback) - 1,
          cancelAnimationFrame: (id: number) => void (frames[id] = () => undefined),
        }
      : {}),
  };
  const runFrame = () => frames.splice(0).forEach((callback) => callback());
  const runTimers = () => timers.splice(0).forEach((callback) => callback());
  return { host, runFrame, runTimers };
}

describe('afterNextPaint', () => {
  it('runs the task only after the second frame, in a task of its own', () => {
    const { host, runFrame, runTimers } = frameHost();
    const ran: string[] = [];
    afterNextPaint(() => ran.push('task'), host);
    runFrame();
    runTimers();
    expect(ran).toEqual([]);
    runFrame();
    expect(ran).toEqual([]);
    runTimers();
    expect(ran).toEqual(['task']);
  });

  it.each([
    ['before the first frame', 0],
    ['between the frames', 1],
    ['after the frames, before the task', 2],
  ])('never runs a task cancelled %s', (_when, framesFirst) => {
    const { host, runFrame, runTimers } = frameHost();
    const ran: string[] = [];
    const cancel = afterNextPaint(() => ran.push('task'), host);
    for (let i = 0; i < framesFirst; i += 1) runFrame();
    cancel();
    runFrame();
    runFrame();
    runTimers();
    expect(ran).toEqual([]);
  });

  it('falls back to a task where there are no frames', () => {
    const { host, runTimers } = frameHost(false);
    const ran: string[] = [];
    afterNextPaint(() => ran.push('task'), host);
    runTimers();
    expect(ran).toEqual(['task']);
  });
});
