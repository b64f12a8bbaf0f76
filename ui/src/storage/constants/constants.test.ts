import { describe, expect, it } from 'vitest';
import { commissionRateOptions } from './options';
import { isBackSide, isBetFullySettled, isLaySide, isMarketViewWindowLabel, isSoccer, isTwoWayMarket } from './predicates';
import { sportsList } from './sports';

describe('domain predicates', () => {
  it('reads sides and labels loosely, as routing needs', () => {
    expect([isBackSide('BACK'), isBackSide('Back'), isLaySide('layer')]).toEqual([true, true, false]);
    expect(isMarketViewWindowLabel('1_2::::marketView')).toBe(false);
    expect(isMarketViewWindowLabel('1_2:::marketView')).toBe(true);
    expect([isSoccer(1), isSoccer('1'), isSoccer(2)]).toEqual([true, true, false]);
  });

  it.each([
    [['Over 2.5', 'Under 2.5'], false],
    [['Arsenal', 'Chelsea'], true],
    [['Drawn Out FC', 'Yesterday Utd'], true],
    [['Arsenal', 'Chelsea', 'The Draw'], false],
  ])('two-way market of %j is %s', (names, expected) => {
    expect(isTwoWayMarket({ runners: names.map((runnerName) => ({ runnerName })) })).toBe(expected);
  });

  it('settles a voided complete order and a fully matched local one', () => {
    expect(isBetFullySettled({ size: 10, sizeMatched: 6, sizeVoided: 4, sizeRemaining: 0, status: 'EC', betId: '1' })).toBe(true);
    expect(isBetFullySettled({ size: 10, sizeMatched: 10, sizeRemaining: 0, status: 'EC', betId: '1' })).toBe(false);
    expect(isBetFullySettled({ _fullMatched: true, sizeMatched: 2 })).toBe(true);
  });

  it('lists the exchange event types in id order and the commission rates as shown', () => {
    expect(sportsList[0]).toEqual({ id: 1, name: 'sports.Soccer' });
    expect(sportsList.find((sport) => sport.id === 27350698)?.name).toBe('sports.tenniw');
    expect(commissionRateOptions.map((option) => option.display).slice(0, 2)).toEqual(['2%', '2.5%']);
  });
});
