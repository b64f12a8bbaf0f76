import { describe, expect, it } from 'vitest';
import { agreementText } from './agreementText';
import { acceptsCurrent, normaliseAcceptedVersion, repairStoredEulaVersion } from './eulaVersion';
import { grandfatherOnboarding, isOlderVersion, normaliseOnboarding, shouldShowSetupWizard, shouldShowTour } from './onboarding';
import { nextReadingState, UNREAD } from './readingProgress';

const memoryStorage = (entries: Record<string, string> = {}): Storage => {
  const map = new Map(Object.entries(entries));
  return {
    get length() {
      return map.size;
    },
    clear: () => map.clear(),
    getItem: (key) => map.get(key) ?? null,
    key: (index) => [...map.keys()][index] ?? null,
    removeItem: (key) => void map.delete(key),
    setItem: (key, value) => void map.set(key, value),
  };
};

describe('the agreement', () => {
  it('has an untitled preamble and twelve headed sections with 28 clauses, 36 paragraphs and 5 lists', () => {
    const blocks = agreementText.flatMap((section) => section.blocks);
    expect(agreementText.map((s) => s.heading === null)).toEqual([true, ...Array(12).fill(false)]);
    expect(blocks.filter((b) => 'clause' in b)).toHaveLength(28);
    expect(blocks.filter((b) => 'p' in b)).toHaveLength(36);
    expect(blocks.filter((b) => 'list' in b)).toHaveLength(5);
  });
});

describe('stored acceptance', () => {
  it.each([
    [true, '1.0'], ['2.0', '2.0'], ['1.0', '1.0'], ['10.3', '10.3'], ['2', null], ['v2.0', null], [false, null], [null, null], [2, null],
  ])('%j normalises to %j', (stored, version) => {
    expect(normaliseAcceptedVersion(stored)).toBe(version);
  });

  it('counts only the current version, so a legacy acceptance asks again', () => {
    expect(acceptsCurrent('2.0')).toBe(true);
    expect(acceptsCurrent(true)).toBe(false);
    expect(acceptsCurrent('1.0')).toBe(false);
  });

  it.each([
    ['2.0', '"2.0"'], ['2', '"2.0"'], ['1', '"1.0"'], ['3', '3'], ['"2.0"', '"2.0"'], ['junk', 'junk'],
  ])('a raw %s is stored as %s', (raw, after) => {
    const storage = memoryStorage({ acceptedEulaVersion: raw });
    const repaired = repairStoredEulaVersion(storage);
    expect(storage.getItem('acceptedEulaVersion')).toBe(after);
    expect(repaired).toEqual(raw === after ? [] : [{ key: 'acceptedEulaVersion', from: raw, to: after }]);
  });
});

describe('reading the agreement', () => {
  const box = (scrollTop: number, scrollHeight = 1100, clientHeight = 100) => ({ scrollTop, scrollHeight, clientHeight });
  it('counts a text that fits as read at once', () => {
    expect(nextReadingState(UNREAD, box(0, 105, 100))).toEqual({ read: true, percent: 100 });
  });
  it('shows the progress, never going down, and reads at 8 px from the end', () => {
    const half = nextReadingState(UNREAD, box(500));
    expect(half).toEqual({ read: false, percent: 50 });
    expect(nextReadingState(half, box(100))).toEqual({ read: false, percent: 50 });
    expect(nextReadingState(half, box(991)).percent).toBe(99);
    expect(nextReadingState(half, box(992))).toEqual({ read: true, percent: 100 });
  });

  it('keeps the same state while the reading does not change, so nothing renders again', () => {
    expect(nextReadingState(UNREAD, box(0))).toBe(UNREAD);
    const half = nextReadingState(UNREAD, box(500));
    expect(nextReadingState(half, box(100))).toBe(half);
    expect(nextReadingState(half, box(502))).toBe(half);
  });
});

describe('onboarding', () => {
  it.each([
    [{ setupCompletedAt: 5, tourPending: true, tourCompletedAt: 'x' }, { setupCompletedAt: 5, tourPending: true, tourCompletedAt: null }],
    [{ tourPending: 'yes' }, { setupCompletedAt: null, tourPending: false, tourCompletedAt: null }],
    [[1, 2], { setupCompletedAt: null, tourPending: false, tourCompletedAt: null }],
    ['text', { setupCompletedAt: null, tourPending: false, tourCompletedAt: null }],
  ])('%j reads as %j', (stored, state) => {
    expect(normaliseOnboarding(stored)).toEqual(state);
  });

  it.each([
    ['0.4.45', null, 'grandfathered'],
    ['v0.4.45', null, 'grandfathered'],
    ['0.4.46', null, 'fresh'],
    ['v0.5.0', null, 'fresh'],
    [null, null, 'fresh'],
    ['0.1', '{"setupCompletedAt":null}', 'kept'],
  ])('an install last migrated at %s with onboarding %s is %s', (previousVersion, stored, outcome) => {
    const storage = memoryStorage(stored === null ? {} : { onboarding: stored });
    expect(grandfatherOnboarding({ previousVersion, storage, now: 1700 })).toBe(outcome);
    const written = storage.getItem('onboarding');
    if (outcome === 'grandfathered') expect(JSON.parse(written!)).toEqual({ setupCompletedAt: 1700, tourPending: false, tourCompletedAt: null });
    else expect(written).toBe(stored);
  });

  it('fails without a storage, and when the storage throws', () => {
    expect(grandfatherOnboarding({ previousVersion: '0.1', storage: null, now: 1 })).toBe('failed');
    const throwing = { ...memoryStorage(), getItem: () => { throw new Error('denied'); } } as Storage;
    expect(grandfatherOnboarding({ previousVersion: '0.1', storage: throwing, now: 1 })).toBe('failed');
  });

  it.each([
    ['0.4.45', '0.4.46', true], ['0.4', '0.4.1', true], ['0.4.46', '0.4.46', false], ['1.0.0', '0.4.46', false], ['beta', '0.4.46', false],
  ])('%s older than %s: %s', (version, floor, older) => {
    expect(isOlderVersion(version, floor)).toBe(older);
  });

  it('shows the tour when pending or forced and not dismissed, the wizard when forced or never completed', () => {
    expect(shouldShowTour({ storedPending: true, dismissed: false, forced: false })).toBe(true);
    expect(shouldShowTour({ storedPending: true, dismissed: true, forced: true })).toBe(false);
    expect(shouldShowTour({ storedPending: false, dismissed: false, forced: true })).toBe(true);
    expect(shouldShowSetupWizard({ storedCompletedAt: null, forced: false })).toBe(true);
    expect(shouldShowSetupWizard({ storedCompletedAt: 5, forced: false })).toBe(false);
    expect(shouldShowSetupWizard({ storedCompletedAt: 5, forced: true })).toBe(true);
  });
});
