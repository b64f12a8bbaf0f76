export const TRANSPORT_ERROR_PATTERN =
  /^(?:CONNECT\||SENT\||BLOCKED\||error sending request|request or response body error|error following redirect|error upgrading connection|builder error)/i;

const URL_IN_TEXT = /for url \(([^)]*)\)/i;
const CODE_PREFIX = /^[A-Z]+\|/;

/** An error's message, or the thrown value itself, as trimmed text. */
export function errorText(error: unknown): string {
  const message = (error as { message?: unknown } | null | undefined)?.message;
  const value = message !== undefined && message !== null ? message : error;
  return String(value ?? '').trim();
}

/** The request never got an answer: no connection, refused by a host check, or broken on the way. */
export function isTransportError(error: unknown): boolean {
  return TRANSPORT_ERROR_PATTERN.test(errorText(error));
}

export function errorUrl(error: unknown): string | null {
  const url = (error as { url?: unknown } | null | undefined)?.url;
  if (url !== undefined && url !== null && url !== '') return String(url);
  return URL_IN_TEXT.exec(errorText(error))?.[1] ?? null;
}

/** The error text without its class word ("HTTP|", "DECODE|", ...). */
export function stripErrorPrefix(error: unknown): string {
  return errorText(error).replace(CODE_PREFIX, '');
}
