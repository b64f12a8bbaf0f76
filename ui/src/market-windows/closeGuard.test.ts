import { describe, expect, it, vi } from 'vitest';
import { createCloseGuard } from './closeGuard';

describe('close guard', () => {
  it('answers yes without a guard and asks a registered one', async () => {
    const guard = createCloseGuard();
    expect(await guard.waitCloseGuard()).toBe(true);
    guard.registerCloseGuard({ ask: () => false });
    expect(guard.hasCloseGuard()).toBe(true);
    expect(await guard.waitCloseGuard()).toBe(false);
  });

  it.each([
    ['true', () => true, true],
    ['a thrown error', () => { throw new Error('x'); }, true],
    ['undefined', () => undefined as unknown as boolean, true],
    ['a rejected promise', () => Promise.reject(new Error('x')), true],
    ['false', () => Promise.resolve(false), false],
  ])('an answer of %s counts as %s', async (_name, ask, yes) => {
    const guard = createCloseGuard();
    guard.registerCloseGuard({ ask });
    expect(await guard.waitCloseGuard()).toBe(yes);
  });

  it('shares a pending wait and gives 8000 ms of grace after a yes', async () => {
    let clock = 0;
    const ask = vi.fn(async () => true);
    const guard = createCloseGuard(() => clock);
    guard.registerCloseGuard({ ask });
    const first = guard.waitCloseGuard();
    expect(guard.waitCloseGuard()).toBe(first);
    expect(await first).toBe(true);
    clock = 7999;
    expect(await guard.waitCloseGuard()).toBe(true);
    expect(ask).toHaveBeenCalledTimes(1);
    clock = 8000;
    await guard.waitCloseGuard();
    expect(ask).toHaveBeenCalledTimes(2);
  });

  it('a release for good answers the pending wait and every later one with yes', async () => {
    const guard = createCloseGuard();
    const abort = vi.fn();
    guard.registerCloseGuard({ ask: () => new Promise<boolean>(() => undefined), abort });
    const waiting = guard.waitCloseGuard();
    guard.releaseCloseGuard();
    expect(await waiting).toBe(true);
    expect(abort).toHaveBeenCalled();
    expect(await guard.waitCloseGuard()).toBe(true);
  });

  it('removing a guard answers its wait and leaves a newer guard in place', async () => {
    const guard = createCloseGuard();
    const removeOld = guard.registerCloseGuard({ ask: () => new Promise<boolean>(() => undefined) });
    const waiting = guard.waitCloseGuard();
    guard.registerCloseGuard({ ask: () => false });
    removeOld();
    expect(await waiting).toBe(true);
    expect(guard.hasCloseGuard()).toBe(true);
    expect(guard.registerCloseGuard({})).toBeTypeOf('function');
  });

  it('a guard let go while no one asks grants no grace to the next close', async () => {
    const guard = createCloseGuard(() => 0);
    guard.registerCloseGuard({ ask: () => false })();
    guard.registerCloseGuard({ ask: () => false });
    expect(await guard.waitCloseGuard()).toBe(false);
  });
});
