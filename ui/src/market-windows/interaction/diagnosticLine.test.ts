import { describe, expect, it } from 'vitest';
import { betGeoDetail, detectPlatform } from './diagnosticLine';

describe('ladder-bet-geo line', () => {
  it('writes the fields in order, with "-" for missing values', () => {
    expect(
      betGeoDetail({
        action: 'drop-back', price: null, rowIndex: 12, pointerY: 250.4, bodyTop: 100.2, scrollTop: 33.33, rowHeight: 20, dpr: undefined,
        inside: true, sinceMove: 15, sinceScroll: null, pressRow: null, pressScroll: null, marketId: '1.5', selectionId: '11', os: 'linux',
      }),
    ).toBe('a=drop-back p=- ri=12 y=150 rt=100 st=33.3 rh=20 dpr=1 mi=1 dmv=15 dsc=-1 dri=- dst=- mkt=1.5 sel=11 os=linux');
  });
  it.each([['Win32', 'win'], ['MacIntel', 'mac'], ['Linux x86_64', 'linux'], ['', 'other']])('%s is %s', (text, os) =>
    expect(detectPlatform(text)).toBe(os));
});
