import { isErrorClass, orderErrorText, type OrderAction, type OrderTextLanguage } from './errorTexts';

/** A failed order call: the user text, the class callers act on, and the native text behind it. */
export interface BetTransportError extends Error {
  readonly code: string;
  readonly raw: string;
}

export const isBetTransportError = (error: unknown): error is BetTransportError =>
  error instanceof Error && typeof (error as { code?: unknown }).code === 'string' && 'raw' in error;

function make(message: string, code: string, raw: string): BetTransportError {
  return Object.assign(new Error(message), { code, raw });
}

/**
 * The error of a native order command's failure text. A text without a known class word keeps
 * its own words; an empty one gets the generic text.
 */
export function betTransportError(action: OrderAction, failure: unknown, language: OrderTextLanguage): BetTransportError {
  const raw = failure instanceof Error ? failure.message : String(failure ?? '');
  const fields = raw.split('|');
  const word = fields.length > 1 ? (fields[0] ?? '') : '';
  if (isErrorClass(word)) return make(orderErrorText(action, word, fields, language), word, raw);
  const message = raw.trim() === '' ? orderErrorText(action, 'other', fields, language) : raw;
  return make(message, 'UNKNOWN', raw);
}

/** The exchange refused the call with a JSON-RPC error: nothing was done. */
export function exchangeRefusal(action: OrderAction, error: unknown, language: OrderTextLanguage): BetTransportError {
  const record = (error ?? {}) as Record<string, unknown>;
  const data = (record.data ?? {}) as Record<string, unknown>;
  const exception = (data.APINGException ?? null) as Record<string, unknown> | null;
  const code = exception?.errorCode ?? record.code;
  const details = exception?.errorDetails ?? record.message;
  const parts = [code, details].filter((part) => part !== undefined && part !== null && String(part) !== '').map(String);
  const message = parts.length > 0 ? parts.join(': ') : orderErrorText(action, 'other', [], language);
  return make(message, 'REJECTED', JSON.stringify(error ?? null));
}
