export type StreamLevel = 'pending' | 'ok' | 'slow' | 'bad' | 'down';

export interface StreamStatus {
  readonly level: StreamLevel;
  readonly latencyMs: number | null;
  readonly source: 'rtt' | 'feed' | null;
}

export const PENDING_STATUS: StreamStatus = Object.freeze({ level: 'pending', latencyMs: null, source: null });

const DEAD_AFTER_MS = 12000;
const NEVER_HEARD_DOWN_MS = 15000;
const SLOW_SILENCE_MS = 7500;
const OFFSET_WINDOW_MS = 150000;
/** Publish times are read only from the last part of a batch; they are the newest anyway. */
const PT_SCAN_CHARS = 64 * 1024;

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** The last publish time above 1e12 of a batch's text, or null. */
export function lastPublishTime(text: string): number | null {
  const tail = text.length > PT_SCAN_CHARS ? text.slice(text.length - PT_SCAN_CHARS) : text;
  let found: number | null = null;
  for (const match of tail.matchAll(/"pt":(\d{1,16})/g)) {
    const value = Number(match[1]);
    if (value > 1e12) found = value;
  }
  return found;
}

/** The stream's liveness and latency, from its batches and status events; a pure clock-driven tracker. */
export function createStreamStatusTracker(mountedAt: number) {
  let lastMessageAt: number | null = null;
  let deadAfter = DEAD_AFTER_MS;
  let reconnecting = false;
  let rtt: number | null = null;
  let feed: number | null = null;
  // Two rolling windows of the lowest sample, for the clock offset between us and the exchange.
  let windowStart = mountedAt;
  let minCurrent = Infinity;
  let minPrevious = Infinity;

  const feedSample = (raw: number, now: number) => {
    if (now - windowStart >= OFFSET_WINDOW_MS) {
      minPrevious = minCurrent;
      minCurrent = Infinity;
      windowStart = now;
    }
    minCurrent = Math.min(minCurrent, raw);
    const lowest = Math.min(minCurrent, minPrevious);
    const corrected = Math.max(1, lowest > 10000 || lowest < 0 ? raw - (lowest - 100) : raw);
    feed = feed === null ? corrected : feed + (corrected - feed) / 4;
  };

  return {
    batch(text: string, now: number) {
      lastMessageAt = now;
      reconnecting = false;
      const pt = lastPublishTime(text);
      if (pt !== null) feedSample(now - pt, now);
    },
    alive(payload: unknown, now: number) {
      const body = (payload !== null && typeof payload === 'object' ? payload : {}) as Record<string, unknown>;
      lastMessageAt = finite(body.sinceLastMsgMs) ? now - body.sinceLastMsgMs : now;
      deadAfter = finite(body.deadAfterMs) && body.deadAfterMs > DEAD_AFTER_MS ? body.deadAfterMs : DEAD_AFTER_MS;
      reconnecting = false;
      if (finite(body.latencyMs)) feedSample(body.latencyMs, now);
      if (finite(body.rttMs) && body.rttMs >= 0) rtt = rtt === null ? body.rttMs : rtt * 0.5 + body.rttMs * 0.5;
    },
    reconnecting() {
      reconnecting = true;
      rtt = null;
    },
    status(now: number): StreamStatus {
      if (reconnecting) return { level: 'down', latencyMs: null, source: null };
      if (lastMessageAt === null) return now - mountedAt > NEVER_HEARD_DOWN_MS ? { level: 'down', latencyMs: null, source: null } : PENDING_STATUS;
      const silence = now - lastMessageAt;
      if (silence > deadAfter) return { level: 'down', latencyMs: null, source: null };
      const source = rtt !== null ? 'rtt' : feed !== null ? 'feed' : null;
      const latency = rtt ?? feed;
      if (silence > SLOW_SILENCE_MS) return { level: 'slow', latencyMs: latency === null ? null : Math.round(latency), source };
      if (latency === null) return PENDING_STATUS;
      const latencyMs = Math.round(latency);
      return { level: latencyMs <= 400 ? 'ok' : latencyMs <= 1500 ? 'slow' : 'bad', latencyMs, source };
    },
  };
}

/** Whether a new status is worth a render: another level or source, or latency moved by 5 ms. */
export function statusChanged(previous: StreamStatus, next: StreamStatus): boolean {
  if (previous.level !== next.level || previous.source !== next.source) return true;
  if ((previous.latencyMs === null) !== (next.latencyMs === null)) return true;
  return previous.latencyMs !== null && next.latencyMs !== null && Math.abs(previous.latencyMs - next.latencyMs) >= 5;
}

/** The pill's figure: ms up to 999, seconds with one decimal above, ">9" s above 9999. */
export function latencyText(status: StreamStatus): { value: string; unit: string } | null {
  if (status.level === 'down' || status.level === 'pending' || status.latencyMs === null) return null;
  const ms = status.latencyMs;
  if (ms > 9999) return { value: '>9', unit: 's' };
  if (ms > 999) return { value: (ms / 1000).toFixed(1), unit: 's' };
  return { value: String(Math.round(ms)), unit: 'ms' };
}
