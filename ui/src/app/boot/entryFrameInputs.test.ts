import { describe, expect, it } from 'vitest';
import { entryFrameInputs } from './entryFrameInputs';

const core = (fields: Record<string, unknown>) =>
  JSON.stringify({ loginUsername: 'trader1', exchange: { name: 'International' }, currencyExchangeRates: { EUR: 1.17 }, ...fields });

describe('entryFrameInputs', () => {
  it('keeps every key read but the trading state, the write times and its own', () => {
    const reads = [
      ['settings', '{"global":{"darkMode":true}}'],
      ['settings::__updatedAt', '1765990000000'],
      ['marketDefinitionsByMarket', '{}'],
      ['betStakes', '[2,5,10]'],
      ['kelvarinFirstFrame', '{}'],
      ['aKeyReadAnew', 'x'],
    ] as const;
    expect(entryFrameInputs(reads, 'kelvarinFirstFrame').map(([key]) => key)).toEqual(['settings', 'aKeyReadAnew']);
  });

  const facts = (text: string | null) => entryFrameInputs([['core', text]], 'own')[0]?.[1];
  it.each([
    ['the rates moved', core({ currencyExchangeRates: { EUR: 1.18 } }), true],
    ['the account details came', core({ accountDetails: { firstName: 'Test' } }), true],
    ['another user is remembered', core({ loginUsername: 'trader2' }), false],
    ['another exchange site', core({ exchange: { name: 'Italy' } }), false],
    ['someone is signed in', core({ exchangeToken: 'token', vendorClientId: 'client', appKey: 'key' }), false],
    ['no login record', null, false],
  ])('counts the login record as the same where %s: %s', (_case, other, same) => {
    expect(facts(other) === facts(core({}))).toBe(same);
  });
});
