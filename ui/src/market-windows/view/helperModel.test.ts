import { describe, expect, it } from 'vitest';
import { helperColumns, helperPrice, helpParts, plainRunnerName, sortHelperRunners, statusTag } from './helperModel';

describe('the market helper', () => {
  it.each([
    [['history', 'pnl', 'lay', 'center', 'back', 'traded'], ['lay', 'center', 'back']],
    [['back', 'traded'], ['back', 'center', 'lay']],
    [undefined, ['back', 'center', 'lay']],
  ])('columns of %j are %j', (active, columns) => expect(helperColumns(active)).toEqual(columns));

  it('shows prices from 1 to 1000 only', () => {
    expect(helperPrice({ selectionId: '1', lastPriceTraded: 1000 }, 'center')).toBe(1000);
    expect(helperPrice({ selectionId: '1', lastPriceTraded: 1001 }, 'center')).toBeNull();
  });

  it('sorts by price; runners without prices go last in their displayed order', () => {
    const runners = [
      { selectionId: 'a', sortPriority: 1 },
      { selectionId: 'b', sortPriority: 2, lastPriceTraded: 4 },
      { selectionId: 'c', sortPriority: 3 },
      { selectionId: 'd', sortPriority: 4, lowest: { back: 2 } },
      { selectionId: 'e', sortPriority: 5, highest: { lay: 3 } },
    ];
    expect(sortHelperRunners(runners, ['c', 'a']).map((r) => r.selectionId)).toEqual(['d', 'e', 'b', 'c', 'a']);
  });

  it.each([
    ['REMOVED', 'NR'], ['WINNER', 'WIN'], ['ACTIVE', null], [undefined, null],
  ])('status %s is tagged %s', (status, tag) => expect(statusTag(status)).toBe(tag));

  it('reads a help text without a line break as a title only', () => {
    expect(helpParts('Title')).toEqual({ title: 'Title', body: '' });
    expect(helpParts('Title\nline 1\nline 2')).toEqual({ title: 'Title', body: 'line 1\nline 2' });
    expect(plainRunnerName('3. Sea Biscuit', 3)).toBe('Sea Biscuit');
  });
});
