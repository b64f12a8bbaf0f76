import { invoke, listenFrom } from '../../shell';
import { oneAtATime } from './oneAtATime';

export interface LogicalSize {
  readonly width: number;
  readonly height: number;
}

// A size the window manager trims is never reported as asked; the wait for it ends here.
const TAKEN_WAIT_MS = 400;

/**
 * The resizes of this page's window, one at a time. GTK answers the old size until the window
 * has taken a new one, so a read-and-resize run beside another would write back a size the other
 * just changed.
 */
export const oneResizeAtATime = oneAtATime();

async function scaleFactor(): Promise<number> {
  const factor = await invoke<number>('plugin:window|scale_factor').catch(() => 1);
  return typeof factor === 'number' && factor > 0 ? factor : 1;
}

export async function ownLogicalSize(): Promise<LogicalSize> {
  const [size, factor] = await Promise.all([invoke<LogicalSize>('plugin:window|inner_size'), scaleFactor()]);
  return { width: Math.round(size.width / factor), height: Math.round(size.height / factor) };
}

type Waiter = (reported: LogicalSize) => void;
const waiters = new Set<Waiter>();
let listening: Promise<unknown> | null = null;

function hearResizes(): Promise<unknown> {
  listening ??= listenFrom<LogicalSize>('shell://resize', [null], (event) => {
    for (const waiter of [...waiters]) waiter(event.payload);
  }).catch((error: unknown) => console.error('Error listening to window resizes:', error));
  return listening;
}

function taken(size: LogicalSize, factor: number): Promise<void> {
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      waiters.delete(waiter);
      resolve();
    };
    const waiter: Waiter = (reported) => {
      const near = (physical: number, logical: number) => Math.abs(physical / factor - logical) <= 1;
      if (near(reported.width, size.width) && near(reported.height, size.height)) done();
    };
    const timer = setTimeout(done, TAKEN_WAIT_MS);
    waiters.add(waiter);
  });
}

/** Resizes this window and answers once it reports the new size (or the wait for it ends). */
export async function setOwnLogicalSize(size: LogicalSize): Promise<void> {
  const [, factor] = await Promise.all([hearResizes(), scaleFactor()]);
  const reported = taken(size, factor);
  await invoke('plugin:window|set_size', { value: { type: 'Logical', width: size.width, height: size.height } });
  await reported;
}
