import { expect, it } from 'vitest';
import { tennisNames, tennisServer } from './TennisScoreboard';

const runners = [{ id: '11', runnerName: 'First Player' }, { id: '22', runnerName: 'Second Player' }];

it.each([
  [{ player1: '11', player2: '22' }, ['First Player', 'Second Player']],
  [{ player1: '22', player2: '11' }, ['Second Player', 'First Player']],
  [{}, ['A Smith', 'B Jones']],
])('names players in the feed\'s order (%j)', (values, names) => {
  expect(tennisNames('A Smith v B Jones', values, runners)).toEqual(names);
});

it('takes the server from serving, then server, then first to serve', () => {
  expect(tennisServer({ values: { serving: '2', server: '1' } })).toBe('2');
  expect(tennisServer({ values: {}, server: '1' })).toBe('1');
  expect(tennisServer({ values: { firstToServe: '2' } })).toBe('2');
  expect(tennisServer({ values: { serving: '3' } })).toBeNull();
});
