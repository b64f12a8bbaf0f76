// worker-timers as the global timers, so fake timers drive them in tests.
export const setInterval = (run: () => void, ms: number) => globalThis.setInterval(run, ms);
export const clearInterval = (id: number) => globalThis.clearInterval(id);
export const setTimeout = (run: () => void, ms: number) => globalThis.setTimeout(run, ms);
export const clearTimeout = (id: number) => globalThis.clearTimeout(id);
