const LINE_END = '\r\n';

/** A remainder that never reaches a line end is dropped once it passes this size. */
export const MAX_REMAINDER_CHARS = 8 * 1024 * 1024;

/** The text of a batch: a text as it is, a list as one JSON line per item, another value as one JSON line. */
export function batchText(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'string') return value;
  if (Array.isArray(value)) {
    const joined = value.map((item) => JSON.stringify(item)).join(LINE_END);
    return joined === '' ? '' : joined + LINE_END;
  }
  return JSON.stringify(value) + LINE_END;
}

export interface SplitBatch {
  readonly lines: string[];
  /** The same whole lines as one text, each with its line end. */
  readonly wholeText: string;
  readonly remainder: string;
  /** True when an unfinished line grew past the limit and was dropped. */
  readonly overflowed: boolean;
}

/** Cuts the remainder of the last batch plus this one into whole lines and the unfinished rest. */
export function splitBatch(remainder: string, text: string): SplitBatch {
  const joined = remainder + text;
  const pieces = joined.split(LINE_END);
  const rest = pieces.pop() ?? '';
  const wholeText = joined.slice(0, joined.length - rest.length);
  if (rest.length > MAX_REMAINDER_CHARS) return { lines: pieces, wholeText, remainder: '', overflowed: true };
  return { lines: pieces, wholeText, remainder: rest, overflowed: false };
}
