import { expect, it } from 'vitest';
import { eventMarketsList } from './eventMarketsList';

const tree = [{ type: 'EVENT_TYPE', id: '1', name: 'Soccer', children: [{ type: 'EVENT', id: '30', name: 'A v B', children: [
  { type: 'MARKET', id: '1.1', name: 'Match Odds' }, { type: 'MARKET', id: '1.2', name: 'Over/Under 2.5' }, { type: 'GROUP', id: 'g', name: 'x' },
] }, { type: 'EVENT', id: '31', name: 'C v D', children: [{ type: 'MARKET', id: '1.9', name: 'Match Odds' }] }] }];

it('lists the markets of the event, or one inert item for a lone market', () => {
  expect(eventMarketsList(tree as never, '1.2', 'Over/Under 2.5')).toEqual({
    items: [{ id: '1.1', name: 'Match Odds' }, { id: '1.2', name: 'Over/Under 2.5' }], inert: false,
  });
  expect(eventMarketsList(tree as never, '1.9', 'Match Odds')).toEqual({ items: [{ id: '1.9', name: 'Match Odds' }], inert: true });
});
