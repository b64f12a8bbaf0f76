const TOKEN_PAIR = /"?(?:session)?token"?\s*[:=]\s*"?[^",\s}]*"?/gi;
const PRODUCT_FIELD = /"product"\s*:\s*"[^"]*"/gi;
// A run of Base64-like characters holding 20 or more in a row that are not padding.
const LONG_RUN = /[A-Za-z0-9+/=]*[A-Za-z0-9+/]{20,}[A-Za-z0-9+/=]*/g;

/** Removes what looks like a credential before a text leaves the page. */
export function redactLogDetail(value: unknown): string {
  return String(value)
    .replace(TOKEN_PAIR, 'token=[redacted]')
    .replace(PRODUCT_FIELD, '"product":"[redacted]"')
    .replace(LONG_RUN, '[redacted]');
}
