// The main window's one gate for keep-alive calls: at most one in flight, throttled, and
// coordinated with the native take-over so that the page and the native side never both
// refresh the token within one throttle span.

export type KeepAliveResult =
  | { readonly status: 'alive'; readonly at: number; readonly fromCache?: boolean; readonly coalesced?: boolean }
  | { readonly status: 'failed'; readonly error: string; readonly at: number; readonly coalesced?: boolean }
  | { readonly status: 'throttled'; readonly waitMs: number; readonly coalesced?: boolean }
  | { readonly status: 'superseded'; readonly error: 'keepAlive superseded'; readonly coalesced?: boolean };

export type KeepAliveRun = (options: { signal: AbortSignal }) => Promise<unknown>;

export interface KeepAliveRequest {
  readonly reason?: string;
  readonly fallbackRun?: KeepAliveRun;
}

export interface KeepAliveConfig {
  readonly run?: KeepAliveRun;
  readonly tag?: () => string;
  readonly intervalMs?: number;
}

/** What the native side said to a claim: allowed or not, and whether it really answered. */
export interface ClaimAnswer {
  readonly allowed: boolean;
  readonly uncertain: boolean;
}

export interface KeepAliveSeams {
  readonly now: () => number;
  readonly invoke: (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;
  readonly log: (event: string, detail: string) => void;
  readonly setTimer: (run: () => void, ms: number) => unknown;
  readonly clearTimer: (handle: unknown) => void;
}

export interface KeepAliveScheduler {
  request(options?: KeepAliveRequest): Promise<KeepAliveResult>;
  configure(config: KeepAliveConfig): void;
  hasEverSucceeded(): boolean;
  shouldBootProbe(token: string | null): boolean;
  reset(token: string | null): boolean;
  armNativeKeepAlive(url: string | undefined, headers: Readonly<Record<string, string>>): Promise<void>;
  disarmNativeKeepAlive(): Promise<void>;
  claimKeepAlive(gapMs: number): Promise<ClaimAnswer>;
  /** The throttle now in force. */
  throttleMs(): number;
}

export const DEFAULT_KEEPALIVE_INTERVAL_MS = 300_000;
export const KEEPALIVE_RUN_TIMEOUT_MS = 30_000;
export const KEEPALIVE_CLAIM_TIMEOUT_MS = 2_000;
const MIN_THROTTLE_MS = 60_000;
const LONG_SILENCE_CAP_MS = 900_000;
const ERROR_IN_LOG = 80;

export const throttleFor = (intervalMs: number): number => Math.max(MIN_THROTTLE_MS, Math.floor(0.9 * intervalMs));

const errorMessage = (error: unknown): string =>
  error instanceof Error ? error.message : typeof error === 'string' ? error : String(error);

/** Resolves with the promise's value, or with `fallback` once `ms` have passed. */
function within<T>(seams: KeepAliveSeams, promise: Promise<T>, ms: number, fallback: T): Promise<T> {
  return new Promise<T>((resolve) => {
    const timer = seams.setTimer(() => resolve(fallback), ms);
    void promise.then((value) => {
      seams.clearTimer(timer);
      resolve(value);
    });
  });
}

/** The run's outcome; it fails with "keepAlive timeout" (and is aborted) after the time-out, or at once when aborted. */
function bounded(seams: KeepAliveSeams, run: KeepAliveRun, controller: AbortController): Promise<unknown> {
  return new Promise((resolve, reject) => {
    const timer = seams.setTimer(() => {
      reject(new Error('keepAlive timeout'));
      controller.abort();
    }, KEEPALIVE_RUN_TIMEOUT_MS);
    controller.signal.addEventListener('abort', () => {
      seams.clearTimer(timer);
      reject(new Error('keepAlive aborted'));
    });
    Promise.resolve()
      .then(() => run({ signal: controller.signal }))
      .then(
        (value) => {
          seams.clearTimer(timer);
          resolve(value);
        },
        (error: unknown) => {
          seams.clearTimer(timer);
          reject(error);
        },
      );
  });
}

export function createKeepAliveScheduler(seams: KeepAliveSeams): KeepAliveScheduler {
  let run: KeepAliveRun | undefined;
  let lastRun: KeepAliveRun | undefined;
  let tag: () => string = () => '';
  let throttle = throttleFor(DEFAULT_KEEPALIVE_INTERVAL_MS);
  let inFlight: Promise<KeepAliveResult> | null = null;
  let generation = 0;
  let abortInFlight: AbortController | null = null;
  let lastAttempt = Number.NEGATIVE_INFINITY;
  let claimFirst = false;
  let cached: { status: 'alive'; at: number } | null = null;
  let everSucceeded = false;
  let resetToken: string | null | undefined;
  let bootProbeToken: string | null | undefined;

  const log = (event: string, reason: string, extra = '') => {
    const tagText = tag();
    seams.log(event, [`reason=${reason}`, tagText, extra].filter((part) => part !== '').join(' '));
  };

  async function claimKeepAlive(gapMs: number): Promise<ClaimAnswer> {
    const uncertain: ClaimAnswer = { allowed: true, uncertain: true };
    const answer = seams.invoke('keepalive_claim', { gapMs: Math.max(0, Math.floor(gapMs)) }).then(
      (value): ClaimAnswer => (value === true ? { allowed: true, uncertain: false } : value === false ? { allowed: false, uncertain: false } : uncertain),
      () => uncertain,
    );
    return within(seams, answer, KEEPALIVE_CLAIM_TIMEOUT_MS, uncertain);
  }

  async function runOnce(chosen: KeepAliveRun, reason: string, started: number): Promise<KeepAliveResult> {
    lastRun = chosen;
    lastAttempt = seams.now();
    const controller = new AbortController();
    abortInFlight = controller;
    try {
      await bounded(seams, chosen, controller);
    } catch (error) {
      if (generation !== started) return superseded(reason);
      cached = null;
      const text = errorMessage(error);
      log('keepalive-fail', reason, `err=${text.slice(0, ERROR_IN_LOG)}`);
      return { status: 'failed', error: text, at: seams.now() };
    } finally {
      if (abortInFlight === controller) abortInFlight = null;
    }
    if (generation !== started) return superseded(reason);
    everSucceeded = true;
    cached = { status: 'alive', at: seams.now() };
    log('keepalive-ok', reason);
    return { ...cached };
  }

  function superseded(reason: string): KeepAliveResult {
    log('keepalive-superseded', reason);
    return { status: 'superseded', error: 'keepAlive superseded' };
  }

  async function claimThenRun(chosen: KeepAliveRun, reason: string, mustClaim: boolean): Promise<KeepAliveResult> {
    const started = generation;
    if (mustClaim) {
      const claim = await claimKeepAlive(throttle);
      if (generation !== started) return superseded(reason);
      if (!claim.allowed) {
        lastAttempt = seams.now();
        claimFirst = true;
        cached = null;
        log('keepalive-native-throttled', reason);
        return { status: 'throttled', waitMs: throttle };
      }
      claimFirst = claim.uncertain;
    }
    return runOnce(chosen, reason, started);
  }

  async function request({ reason = 'interval', fallbackRun }: KeepAliveRequest = {}): Promise<KeepAliveResult> {
    const chosen = run ?? fallbackRun ?? lastRun;
    if (!chosen) return { status: 'failed', error: 'keepAlive not configured', at: seams.now() };
    if (inFlight) return { ...(await inFlight), coalesced: true };

    const now = seams.now();
    if (now < lastAttempt || (cached !== null && now < cached.at)) {
      log('keepalive-clock-jump', reason);
      lastAttempt = now;
      if (cached) cached = { ...cached, at: now };
    }
    const elapsed = now - lastAttempt;
    if (elapsed < throttle) {
      return cached ? { ...cached, fromCache: true } : { status: 'throttled', waitMs: throttle - elapsed };
    }
    const longSilence = Number.isFinite(lastAttempt) && elapsed > Math.min(2 * throttle, LONG_SILENCE_CAP_MS);
    const call = claimThenRun(chosen, reason, claimFirst || longSilence);
    inFlight = call;
    try {
      return await call;
    } finally {
      if (inFlight === call) inFlight = null;
    }
  }

  async function disarmNativeKeepAlive(): Promise<void> {
    await seams.invoke('keepalive_disarm').catch(() => undefined);
  }

  return {
    request,
    configure(config) {
      if (config.run) run = config.run;
      if (config.tag) tag = config.tag;
      if (config.intervalMs !== undefined) throttle = throttleFor(config.intervalMs);
    },
    hasEverSucceeded: () => everSucceeded,
    shouldBootProbe(token) {
      if (token === bootProbeToken) return false;
      bootProbeToken = token;
      return true;
    },
    reset(token) {
      if (token && token === resetToken) {
        seams.log('keepalive-reset', 'applied=0');
        return false;
      }
      resetToken = token;
      generation += 1;
      abortInFlight?.abort();
      abortInFlight = null;
      inFlight = null;
      cached = null;
      bootProbeToken = undefined;
      if (!token) void disarmNativeKeepAlive();
      seams.log('keepalive-reset', 'applied=1');
      return true;
    },
    async armNativeKeepAlive(url, headers) {
      if (!url) return;
      await seams.invoke('keepalive_arm', { url, headers: Object.entries(headers) }).catch(() => undefined);
    },
    disarmNativeKeepAlive,
    claimKeepAlive,
    throttleMs: () => throttle,
  };
}
