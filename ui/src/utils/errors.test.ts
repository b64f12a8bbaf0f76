import { describe, expect, it } from 'vitest';
import { errorText, errorUrl, isTransportError, stripErrorPrefix } from './errors';

describe('error texts', () => {
  it.each([
    [new Error('  boom  '), 'boom'],
    [' plain ', 'plain'],
    [{ message: 7 }, '7'],
    [null, ''],
    [undefined, ''],
  ])('errorText of %o', (error, text) => {
    expect(errorText(error)).toBe(text);
  });

  it.each([
    ['CONNECT|refused', true],
    ['connect|refused', true],
    ['BLOCKED|disallowed betting host', true],
    ['error sending request for url (https://x/)', true],
    ['builder error: bad header', true],
    ['HTTP|503 busy', false],
    ['AMBIGUOUS|timeout', false],
    ['the request: error sending request', false],
  ])('isTransportError(%s) is %s', (text, transport) => {
    expect(isTransportError(new Error(text))).toBe(transport);
  });

  it('errorUrl prefers the url property, then the text, else null', () => {
    expect(errorUrl({ url: 'https://a/', message: 'for url (https://b/)' })).toBe('https://a/');
    expect(errorUrl('error sending request FOR URL (https://b/x?y=1): closed')).toBe('https://b/x?y=1');
    expect(errorUrl('nothing here')).toBeNull();
  });

  it('stripErrorPrefix drops only a leading class word of capitals', () => {
    expect(stripErrorPrefix('HTTP|503 busy')).toBe('503 busy');
    expect(stripErrorPrefix('DECODE|attempt 2|bad')).toBe('attempt 2|bad');
    expect(stripErrorPrefix('Http|x')).toBe('Http|x');
    expect(stripErrorPrefix('plain')).toBe('plain');
  });
});
