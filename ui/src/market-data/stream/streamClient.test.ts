import { describe, expect, it } from 'vitest';
import { batchText, MAX_REMAINDER_CHARS, splitBatch } from './streamText';
import { MAX_PAGE_LINE_CHARS, routeBatch, routeLines } from './lineRouting';

const MARKET = '1.200806927';
const mcm = (id: string, extra: Record<string, unknown> = {}) => JSON.stringify({ op: 'mcm', mc: [{ id, rc: [{ id: 1, ltp: 2 }] }], ...extra });

describe('batch text and lines', () => {
  it.each([
    ['a text as it is', 'a\r\n', 'a\r\n'],
    ['nothing', null, ''],
    ['a list as JSON lines', [{ a: 1 }, { b: 2 }], '{"a":1}\r\n{"b":2}\r\n'],
    ['an empty list', [], ''],
    ['an object as one line', { a: 1 }, '{"a":1}\r\n'],
  ])('%s', (_what, value, text) => expect(batchText(value)).toBe(text));

  it('keeps a line cut across two batches for the next one, and gives it whole once', () => {
    const line = mcm(MARKET);
    const first = splitBatch('', `${line}\r\n${line.slice(0, 20)}`);
    expect(first.lines).toEqual([line]);
    expect(first.wholeText).toBe(`${line}\r\n`);
    expect(first.remainder).toBe(line.slice(0, 20));
    const second = splitBatch(first.remainder, `${line.slice(20)}\r\n`);
    expect(second.lines).toEqual([line]);
    expect(second.wholeText).toBe(`${line}\r\n`);
    expect(second.remainder).toBe('');
  });

  it('drops an unfinished line that grows past the limit', () => {
    const split = splitBatch('x'.repeat(MAX_REMAINDER_CHARS), 'y');
    expect(split).toEqual({ lines: [], wholeText: '', remainder: '', overflowed: true });
  });
});

describe('line routing', () => {
  const heartbeat = JSON.stringify({ op: 'mcm', id: 2, ct: 'HEARTBEAT', clk: 'x' });
  const closed = (errorCode: string) => JSON.stringify({ op: 'status', connectionClosed: true, errorCode });

  it('hands the worker path lines unread, without heartbeats or an invalid-session close', () => {
    const lines = [mcm(MARKET), '', '   ', heartbeat, closed('INVALID_SESSION_INFORMATION'), closed('NOT_AUTHORIZED')];
    const routed = routeLines(lines, { inWindowMarketId: null });
    expect(routed.items).toEqual([mcm(MARKET), closed('NOT_AUTHORIZED')]);
    expect(routed.warnings).toEqual(['INVALID_SESSION_INFORMATION', 'NOT_AUTHORIZED']);
  });

  it('keeps only its own market in a window that merges it, and reads the status line without queueing it', () => {
    const other = mcm('1.1');
    const both = JSON.stringify({ op: 'mcm', mc: [{ id: '1.1' }, { id: MARKET, tv: 3 }] });
    const orders = JSON.stringify({ op: 'ocm', oc: [{ id: MARKET, orc: [] }] });
    const pending = JSON.stringify({ _pb: [{ marketId: MARKET, x: 1 }, { marketId: '1.1' }] });
    const status = JSON.stringify({ op: 'status', statusCode: 'SUCCESS', errorCode: null });
    const routed = routeLines([other, both, orders, pending, status, heartbeat], { inWindowMarketId: MARKET });
    expect(routed.items).toEqual([[{ id: MARKET, tv: 3 }], [{ id: MARKET, orc: [] }], [{ marketId: MARKET, x: 1 }]]);
  });

  it.each([
    ['market lines, as one text', [mcm(MARKET), mcm('1.1')], [`${mcm(MARKET)}\r\n${mcm('1.1')}\r\n`], []],
    ['blank lines, as nothing', ['', '  '], [], []],
    ['a heartbeat among them, line by line without it', [mcm(MARKET), heartbeat], [mcm(MARKET)], []],
    ['a closed connection, line by line with its warning', [mcm(MARKET), closed('NOT_AUTHORIZED')], [mcm(MARKET), closed('NOT_AUTHORIZED')], ['NOT_AUTHORIZED']],
  ])('routes a batch of %s on the worker path', (_what, lines, items, warnings) => {
    const split = splitBatch('', lines.map((line) => `${line}\r\n`).join(''));
    expect(routeBatch(split.wholeText, split.lines, { inWindowMarketId: null })).toEqual({ items, warnings });
  });

  it('reads every line in a window that merges its own market, even where the text needs no reading', () => {
    const split = splitBatch('', `${mcm(MARKET)}\r\n${mcm('1.1')}\r\n`);
    expect(routeBatch(split.wholeText, split.lines, { inWindowMarketId: MARKET }).items).toEqual([[{ id: MARKET, rc: [{ id: 1, ltp: 2 }] }]]);
  });

  it('does not read an oversized line in the page', () => {
    const huge = JSON.stringify({ op: 'mcm', mc: [{ id: MARKET, pad: 'x'.repeat(MAX_PAGE_LINE_CHARS) }] });
    expect(routeLines([huge], { inWindowMarketId: MARKET }).items).toEqual([]);
    expect(routeLines([huge], { inWindowMarketId: null }).items).toEqual([huge]);
  });
});
