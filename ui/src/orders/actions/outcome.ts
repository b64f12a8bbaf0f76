// What an order action came to. Every caller reads it: the service itself never throws.

export type Report = Readonly<Record<string, unknown>>;

export type BetOutcome =
  | { readonly status: 'success'; readonly report: Report; readonly customerOrderRef?: string }
  /** The exchange refused, or the call was never sent: nothing changed on the exchange. */
  | {
      readonly status: 'failure';
      readonly error: string;
      readonly code?: string;
      readonly report?: Report;
      readonly customerOrderRef?: string;
    }
  /** The order may or may not exist: nothing may be sent again on the strength of it. */
  | { readonly status: 'unknown'; readonly error?: string; readonly code?: string; readonly customerOrderRef?: string };

export const succeeded = (report: Report, customerOrderRef?: string): BetOutcome =>
  customerOrderRef === undefined ? { status: 'success', report } : { status: 'success', report, customerOrderRef };
export const failed = (error: string, extra: { code?: string; report?: Report } = {}): FailedOutcome => ({
  status: 'failure',
  error,
  ...extra,
});
export const unknown = (error?: string, code?: string): FailedOutcome => ({
  status: 'unknown',
  ...(error === undefined ? {} : { error }),
  ...(code === undefined ? {} : { code }),
});

const UNSENT = new Set(['CONNECT', 'BLOCKED', 'HTTP', 'REJECTED']);

/** A thrown transport error: only the classes that prove nothing was done are failures. */
export type FailedOutcome = Exclude<BetOutcome, { status: 'success' }>;

export function outcomeOfThrow(error: unknown): FailedOutcome {
  const message = error instanceof Error ? error.message : String(error);
  const code = (error as { code?: unknown } | null)?.code;
  return typeof code === 'string' && UNSENT.has(code) ? failed(message, { code }) : unknown(message, typeof code === 'string' ? code : undefined);
}

/** The exchange's own failure code of a report: its first instruction's, else the report's. */
export function reportErrorCode(report: Report | undefined, fallback: string): string {
  const first = (report?.instructionReports as readonly Report[] | undefined)?.[0];
  const code = first?.errorCode ?? report?.errorCode;
  return typeof code === 'string' && code !== '' ? code : fallback;
}
