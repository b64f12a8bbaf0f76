// Waiting for a state the page or the fake reaches, never a fixed sleep that hopes it is there.

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * Reads until `predicate` holds and answers what was read; past `timeoutMs` it fails with what
 * it saw last, and with `context()` when given (a log that explains it).
 */
export async function waitUntil(read, predicate, what, timeoutMs = 20000, context = () => '') {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const found = await read();
    if (predicate(found)) return found;
    if (Date.now() > deadline) {
      const extra = context();
      throw new Error(`never saw ${what}: ${JSON.stringify(found)?.slice(0, 2000)}${extra ? `\n${extra}` : ''}`);
    }
    await pause(100);
  }
}

/** Makes the window with this label the session's current one, waiting for it to exist. */
export async function switchToWindow(session, label, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    for (const handle of await session.command('GET', '/window/handles')) {
      await session.command('POST', '/window', { handle });
      const own = await session.execute(`return window.__KELVARIN__ ? window.__KELVARIN__.label : null;`).catch(() => null);
      if (own === label) return handle;
    }
    await pause(200);
  }
  throw new Error(`no window ${label}`);
}
