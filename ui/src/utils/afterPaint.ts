type FrameHost = Pick<typeof globalThis, 'setTimeout' | 'clearTimeout'> & {
  requestAnimationFrame?: (callback: () => void) => number;
  cancelAnimationFrame?: (handle: number) => void;
};

/**
 * Runs `task` once the frame now being prepared has been painted: the second animation frame
 * comes after that paint, and the task leaves it for a task of its own. Work a window does not
 * need for its first frame (sound players, decoders) goes here, so that the first commit's
 * effects, which run before the browser may paint, stay cheap. Returns a cancel.
 */
export function afterNextPaint(task: () => void, host: FrameHost = globalThis): () => void {
  let cancelled = false;
  let frame: number | undefined;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const run = () => {
    timer = host.setTimeout(() => {
      if (!cancelled) task();
    }, 0);
  };
  if (host.requestAnimationFrame) {
    const request = host.requestAnimationFrame.bind(host);
    frame = request(() => {
      frame = request(() => {
        frame = undefined;
        run();
      });
    });
  } else {
    run();
  }
  return () => {
    cancelled = true;
    if (frame !== undefined) host.cancelAnimationFrame?.(frame);
    if (timer !== undefined) host.clearTimeout(timer);
  };
}
