const TOKEN_FIELD = /"?(?:session)?token"?\s*[:=]\s*"?[^",\s}]*"?/gi;
const PRODUCT_FIELD = /"product"\s*:\s*"[^"]*"/gi;
// Tokens, keys and encoded credentials: 20 or more of these characters in a row.
const LONG_RUN = /[A-Za-z0-9+/=]*[A-Za-z0-9+/]{20,}[A-Za-z0-9+/=]*/g;

function asText(value: unknown): string {
  if (typeof value === 'string') return value;
  if (value === null || value === undefined) return '';
  if (typeof value === 'object') {
    try {
      return JSON.stringify(value) ?? String(value);
    } catch {
      return String(value);
    }
  }
  return String(value);
}

/** The value as text without anything that looks like a session token, product key or credential. */
export function redactLogDetail(value: unknown): string {
  return asText(value)
    .replace(TOKEN_FIELD, 'token=[redacted]')
    .replace(PRODUCT_FIELD, '"product":"[redacted]"')
    .replace(LONG_RUN, '[redacted]');
}
