import { describe, expect, it } from 'vitest';
import { buildMarketWindowTitle, getSideColor, getSideColorOnly, isMarketLive, splitEventName, toLabel } from '.';

describe('market rules', () => {
  it.each([
    ['1.234567', '1_234567'],
    ['1.2.3', '1_2.3'],
    ['abc', 'abc'],
  ])('toLabel(%s) = %s', (id, label) => {
    expect(toLabel(id)).toBe(label);
  });

  it.each([
    ['Arsenal v Chelsea', ['Arsenal', 'Chelsea']],
    ['Flamengo x Santos', ['Flamengo', 'Santos']],
    ['Nadal - Federer', ['Nadal', 'Federer']],
    ['A v B v C', ['A v B v C']],
    ['A v B - C', ['A', 'B - C']],
    ['A v B v C - D', ['A v B v C', 'D']],
    ['A - B - C', ['A - B - C']],
    ['Ascot', ['Ascot']],
  ])('splitEventName(%j)', (name, parts) => {
    expect(splitEventName(name)).toEqual(parts);
  });

  const start = new Date(2025, 5, 1, 9, 5).toISOString();
  it.each([
    [{ eventType: { id: '7' }, marketStartTime: start }, '09:05 Ascot'],
    [{ eventTypeId: 4339, marketStartTime: start }, '09:05 Ascot'],
    [{ eventType: { id: '1' }, marketStartTime: start }, 'Ascot'],
    [{ eventType: { id: '7' } }, 'Ascot'],
  ])('buildMarketWindowTitle(%j)', (market, title) => {
    expect(buildMarketWindowTitle(market, 'Ascot')).toBe(title);
  });

  it.each([
    [{ status: 'open', inplay: true }, true],
    [{ status: 'OPEN', inPlay: true }, true],
    [{ status: 'OPEN', inPlay: false }, false],
    [{ status: 'SUSPENDED', inPlay: true }, false],
    [{}, false],
  ])('isMarketLive(%j) = %s', (market, live) => {
    expect(isMarketLive(market)).toBe(live);
  });

  it.each([
    ['LAY', true, 'bg-red-600', 'bg-red-200'],
    ['lay', false, 'bg-red-400', 'bg-red-500'],
    ['Back', true, 'bg-blue-600', 'bg-blue-200'],
    ['back', false, 'bg-blue-400', 'bg-blue-500'],
    ['hedge', true, 'bg-yellow-400', 'bg-yellow-500'],
  ])('side colours of %s (strong %s)', (side, strong, color, only) => {
    expect(getSideColor(side, strong)).toBe(color);
    expect(getSideColorOnly(side, strong)).toBe(only);
  });
});
