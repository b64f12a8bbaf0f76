import { describe, expect, it } from 'vitest';
import { EXCHANGE_WEBSITE, loopbackJurisdiction } from '../../../session';
import { liveVideoIdsOf, nextVideoIds, videoEventIds, videoRequest } from './videoAvailability';

describe('live-video availability', () => {
  const exchange = loopbackJurisdiction('https://127.0.0.1:9443', { appKey: 'k' });

  it('asks once per distinct event, in sorted order, beside the football scores address', () => {
    const ids = videoEventIds([{ event: { id: '30' } }, { event: { id: 4 } }, { event: { id: '30' } }, { event: null }, { event: { id: '' } }]);
    expect(ids).toEqual(['30', '4']);
    const request = videoRequest(exchange, ids);
    const url = new URL(request?.url ?? '');
    expect(url.origin + url.pathname).toBe('https://127.0.0.1:9443/inplayservice/v1/scoresAndBroadcast');
    expect([...url.searchParams]).toEqual([['alt', 'json'], ['regionCode', 'UK'], ['locale', 'en_GB'], ['eventIds', '30,4']]);
    expect(request?.method).toBe('GET');
    expect([request?.headers.origin, request?.headers.referer]).toEqual([EXCHANGE_WEBSITE, EXCHANGE_WEBSITE]);
  });

  it.each([
    ['no in-play events', exchange, []],
    ['no football scores address', { ...exchange, footballScoresUrl: '' }, ['1']],
  ])('asks nothing with %s', (_, site, ids) => {
    expect(videoRequest(site, ids)).toBeNull();
  });

  it('takes only the items whose broadcast has live video', () => {
    const answer = [
      { eventId: '1', broadcasts: { isLiveVideoAvailable: true } },
      { eventId: 2, broadcasts: { isLiveVideoAvailable: true } },
      { eventId: '3', broadcasts: { isLiveVideoAvailable: 'true' } },
      { eventId: '4', broadcasts: {} },
      null,
      { broadcasts: { isLiveVideoAvailable: true } },
    ];
    expect([...liveVideoIdsOf(answer)]).toEqual(['1', '2']);
    expect(liveVideoIdsOf({ eventId: '1' }).size).toBe(0);
  });

  it.each([
    ['a failed request keeps the old set', { ok: false as const }, 'same', ['1']],
    ['the same content keeps the old set', { ok: true as const, data: [{ eventId: '1', broadcasts: { isLiveVideoAvailable: true } }] }, 'same', ['1']],
    ['new content replaces it', { ok: true as const, data: [{ eventId: '2', broadcasts: { isLiveVideoAvailable: true } }] }, 'new', ['2']],
    ['an answer with none empties it', { ok: true as const, data: [] }, 'new', []],
  ])('%s', (_, answer, identity, ids) => {
    const previous = new Set(['1']);
    const next = nextVideoIds(previous, answer);
    expect(next === previous ? 'same' : 'new').toBe(identity);
    expect([...next]).toEqual(ids);
  });
});
