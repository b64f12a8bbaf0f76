import { describe, expect, it, vi } from 'vitest';
import { orderErrorText, orderTextLanguage } from './errorTexts';
import { makeBetRequests, type BetTransportDeps } from './makeBetRequests';
import { RECONCILE_RETRY_MS } from './reconcile';
import { cancelOrdersBody, placeOrdersBody, replaceOrdersBody, updateOrdersBody } from './requestBodies';

const exchange = { appKey: 'app-key', bettingUrl: 'https://api.test/exchange/betting/json-rpc/v1' };
const REF = 'tr-0123456789abcdef01';

function transport(invoke: BetTransportDeps['invoke'], fetch: BetTransportDeps['fetch'] = async () => null, language = 'pt') {
  const wait = vi.fn(async () => undefined);
  const requests = makeBetRequests({ exchangeToken: 'token', exchange, language }, { invoke, fetch, wait });
  if (!requests) throw new Error('no transport');
  return { requests, wait };
}

const bet = { marketId: '1.5', selectionId: 47972, side: 'back', size: 2, price: 1.5, customerOrderRef: REF };
const parsedBody = (args: Record<string, unknown> | undefined) => JSON.parse(String(args?.body));

describe('request bodies', () => {
  it.each([
    ['size to two decimals, price and ids as text, enums upper-cased', { ...bet, orderType: 'limit', persistenceType: 'lapse' },
      { orderType: 'LIMIT', selectionId: '47972', handicap: '0', side: 'BACK', customerOrderRef: REF,
        limitOrder: { size: '2.00', price: '1.5', persistenceType: 'LAPSE' } }],
    ['a handicap and a size with pence', { ...bet, handicap: -1.5, size: 10.456, price: 3.05, side: 'LAY' },
      { orderType: 'LIMIT', selectionId: '47972', handicap: '-1.5', side: 'LAY', customerOrderRef: REF,
        limitOrder: { size: '10.46', price: '3.05', persistenceType: 'LAPSE' } }],
    ['no reference sends an empty one', { ...bet, customerOrderRef: undefined },
      { orderType: 'LIMIT', selectionId: '47972', handicap: '0', side: 'BACK', customerOrderRef: '',
        limitOrder: { size: '2.00', price: '1.5', persistenceType: 'LAPSE' } }],
  ])('placeOrders: %s', (_, fields, instruction) => {
    expect(placeOrdersBody(fields)).toEqual({
      jsonrpc: '2.0', method: 'SportsAPING/v1.0/placeOrders', id: 1,
      params: { marketId: '1.5', instructions: [instruction], async: 'false' },
    });
  });

  it.each([
    ['cancelOrders, full', cancelOrdersBody('1.5', [{ betId: 7 }]), { marketId: '1.5', instructions: [{ betId: '7' }] }],
    ['cancelOrders, reduced', cancelOrdersBody('1.5', [{ betId: '7' }], 2.5),
      { marketId: '1.5', instructions: [{ betId: '7', sizeReduction: '2.50' }] }],
    ['replaceOrders', replaceOrdersBody('1.5', [{ betId: '7' }], 3.05), { marketId: '1.5', instructions: [{ betId: '7', newPrice: '3.05' }] }],
    ['updateOrders', updateOrdersBody('1.5', [{ betId: '7' }], 'persist'),
      { marketId: '1.5', instructions: [{ betId: '7', newPersistenceType: 'PERSIST' }] }],
  ])('%s', (_, body, params) => expect(body.params).toEqual(params));

  it('the market definitions win over the bet for order type and persistence', async () => {
    const invoke = vi.fn(async (_command: string, _args: Record<string, unknown>) => ({ result: { status: 'SUCCESS' } }));
    const { requests } = transport(invoke);
    await requests.placeBet({ ...bet, orderType: 'LIMIT', persistenceType: 'LAPSE' }, { persistenceType: 'persist' });
    expect(invoke).toHaveBeenCalledWith('place_order_native', expect.objectContaining({
      bettingUrl: exchange.bettingUrl, appKey: 'app-key', ssoid: 'token', customerOrderRef: REF,
    }));
    expect(parsedBody(invoke.mock.calls[0]?.[1]).params.instructions[0].limitOrder.persistenceType).toBe('PERSIST');
  });
});

describe('error texts', () => {
  it.each([
    ['pt', 'place', 'AMBIGUOUS', 'Status da aposta desconhecido — NÃO foi reenviada. Verifique as apostas abertas antes de tentar de novo.'],
    ['pt', 'place', 'CONNECT', 'Falha de conexão — a aposta NÃO foi enviada. Pode tentar novamente.'],
    ['pt', 'place', 'HTTP', 'Erro do servidor ao enviar a aposta (503).'],
    ['pt', 'place', 'DECODE', 'Resposta inválida do servidor ao enviar a aposta.'],
    ['pt', 'place', 'BLOCKED', 'Endereço de aposta não permitido.'],
    ['pt', 'place', 'other', 'Falha ao enviar a aposta.'],
    ['pt', 'cancel', 'AMBIGUOUS', 'Status do cancelamento desconhecido. Verifique as apostas abertas.'],
    ['pt', 'cancel', 'CONNECT', 'Falha de conexão — cancelamento NÃO enviado. Pode tentar novamente.'],
    ['pt', 'cancel', 'HTTP', 'Erro do servidor ao cancelar (503).'],
    ['pt', 'cancel', 'DECODE', 'Resposta inválida do servidor ao cancelar.'],
    ['pt', 'cancel', 'BLOCKED', 'Endereço de aposta não permitido.'],
    ['pt', 'cancel', 'other', 'Falha ao cancelar a aposta.'],
    ['en', 'place', 'AMBIGUOUS', 'Bet status unknown — it was NOT sent again. Check your open bets before trying again.'],
    ['en', 'cancel', 'HTTP', 'Server error while cancelling (503).'],
    ['it', 'place', 'CONNECT', 'Connessione non riuscita — la scommessa NON è stata inviata. Puoi riprovare.'],
    ['it', 'cancel', 'BLOCKED', 'Indirizzo di scommessa non consentito.'],
    ['es', 'place', 'HTTP', 'Error del servidor al enviar la apuesta (503).'],
    ['es', 'cancel', 'AMBIGUOUS', 'Estado de la cancelación desconocido. Revisa las apuestas abiertas.'],
  ] as const)('%s %s %s', (language, action, errorClass, text) => {
    expect(orderErrorText(action, errorClass, ['HTTP', '503', 'body'], language)).toBe(text);
  });

  it('the Portuguese texts are byte for byte the originals', () => {
    const bytes = new TextEncoder().encode(orderErrorText('place', 'CONNECT', [], 'pt'));
    expect(Buffer.from(bytes).toString('hex')).toBe(
      Buffer.from('Falha de conexão — a aposta NÃO foi enviada. Pode tentar novamente.', 'utf8').toString('hex'),
    );
    expect(orderErrorText('place', 'HTTP', ['HTTP'], 'pt')).toBe('Erro do servidor ao enviar a aposta (?).');
  });

  it.each([['pt-BR', 'pt'], ['it', 'it'], ['es-ES', 'es'], ['en', 'en'], ['de', 'en'], [undefined, 'en']])(
    'language %s reads the %s table', (language, table) => expect(orderTextLanguage(language)).toBe(table),
  );

  it.each([
    ['CONNECT|refused', 'CONNECT', 'Falha de conexão — a aposta NÃO foi enviada. Pode tentar novamente.'],
    ['HTTP|503|busy', 'HTTP', 'Erro do servidor ao enviar a aposta (503).'],
    ['BLOCKED|disallowed betting host', 'BLOCKED', 'Endereço de aposta não permitido.'],
    ['something else broke', 'UNKNOWN', 'something else broke'],
    ['', 'UNKNOWN', 'Falha ao enviar a aposta.'],
  ])('a placement failing with %j throws %s at once, with no listing', async (raw, code, message) => {
    const invoke = vi.fn(async () => Promise.reject(raw));
    const { requests } = transport(invoke);
    await expect(requests.placeBet(bet)).rejects.toMatchObject({ code, message, raw });
    expect(invoke).toHaveBeenCalledTimes(1);
  });
});

describe('reconciliation of a placement whose answer was lost', () => {
  const order = {
    betId: '900', marketId: '1.5', selectionId: 47972, side: 'BACK', orderType: 'LIMIT', persistenceType: 'LAPSE',
    status: 'EXECUTABLE', priceSize: { price: 1.5, size: 2 }, sizeMatched: 0, placedDate: '2030-01-01T00:00:00.000Z',
    customerOrderRef: REF,
  };
  const listing = (orders: unknown[]) => ({ result: { currentOrders: orders } });

  function scripted(placeFailure: string, listings: unknown[]) {
    const calls: string[] = [];
    const invoke = vi.fn(async (command: string, _args?: Record<string, unknown>) => {
      calls.push(command);
      if (command === 'place_order_native') throw placeFailure;
      const next = listings.shift();
      if (next instanceof Error) throw next;
      return next;
    });
    return { ...transport(invoke), calls, invoke };
  }

  it.each(['AMBIGUOUS|timed out', 'DECODE|attempt 1: bad json'])('%s found on the second listing, 300 ms later', async (failure) => {
    const { requests, wait, calls, invoke } = scripted(failure, [listing([]), listing([order])]);
    const report = await requests.placeBet(bet);
    expect(calls).toEqual(['place_order_native', 'list_orders_native', 'list_orders_native']);
    expect(wait).toHaveBeenCalledOnce();
    expect(wait).toHaveBeenCalledWith(RECONCILE_RETRY_MS);
    expect(parsedBody(invoke.mock.calls[1]?.[1])).toEqual({
      jsonrpc: '2.0', method: 'SportsAPING/v1.0/listCurrentOrders', id: 1, params: { customerOrderRefs: [REF], dateRange: {} },
    });
    expect(report).toEqual({
      status: 'SUCCESS', marketId: '1.5', _reconciled: true,
      instructionReports: [{
        status: 'SUCCESS', betId: '900', orderStatus: 'EXECUTABLE', sizeMatched: 0, averagePriceMatched: 0,
        placedDate: '2030-01-01T00:00:00.000Z',
        instruction: { selectionId: 47972, side: 'BACK', orderType: 'LIMIT', limitOrder: { size: 2, price: 1.5, persistenceType: 'LAPSE' } },
      }],
    });
  });

  it.each([
    ['nothing on both listings', [listing([]), listing([])], 2],
    ['only orders of other references', [listing([{ ...order, customerOrderRef: 'tr-other' }])], 1],
    ['a failed listing', [new Error('CONNECT|refused')], 1],
  ])('%s: the placement stays unknown and is never sent again', async (_, listings, listed) => {
    const { requests, calls } = scripted('AMBIGUOUS|timed out', listings);
    await expect(requests.placeBet(bet)).rejects.toMatchObject({
      code: 'AMBIGUOUS',
      message: 'Status da aposta desconhecido — NÃO foi reenviada. Verifique as apostas abertas antes de tentar de novo.',
    });
    expect(calls.filter((c) => c === 'place_order_native')).toHaveLength(1);
    expect(calls.filter((c) => c === 'list_orders_native')).toHaveLength(listed);
  });
});

describe('answers', () => {
  it('a JSON-RPC error on placement is thrown with the exchange code, not swallowed', async () => {
    const { requests } = transport(async () => ({
      error: { code: -32099, message: 'ANGX-0003', data: { APINGException: { errorCode: 'INVALID_SESSION_INFORMATION', errorDetails: 'expired' } } },
    }));
    await expect(requests.placeBet(bet)).rejects.toMatchObject({ code: 'REJECTED', message: 'INVALID_SESSION_INFORMATION: expired' });
  });

  it.each([
    [{ error: { data: { APINGException: { errorCode: 'BET_TAKEN_OR_LAPSED', errorDetails: 'gone' } } } }, 'BET_TAKEN_OR_LAPSED: gone'],
    [{ error: { code: -32602, message: 'DSC-0018' } }, '-32602: DSC-0018'],
    [{ error: {} }, 'Falha ao cancelar a aposta.'],
  ])('a cancel answered %j fails with %j', async (answer, message) => {
    const { requests } = transport(async () => answer);
    await expect(requests.cancelBet({ bets: [{ betId: '1' }], marketId: '1.5' })).rejects.toMatchObject({ message });
  });

  it.each([
    [undefined, true],
    [2.5, false],
  ])('a cancellation with size reduction %s is idempotent: %s', async (sizeReduction, idempotent) => {
    const invoke = vi.fn(async () => ({ result: { status: 'SUCCESS' } }));
    const { requests } = transport(invoke);
    await requests.cancelBet({ bets: [{ betId: '1' }], marketId: '1.5', sizeReduction });
    expect(invoke).toHaveBeenCalledWith('cancel_order_native', expect.objectContaining({ customerRef: '1.5', idempotent }));
  });

  it('a cancellation from a window that is not trusted reads the blocked text', async () => {
    const { requests } = transport(async () => Promise.reject('BLOCKED|command not available to this window'));
    await expect(requests.cancelBet({ bets: [{ betId: '1' }], marketId: '1.5' })).rejects.toMatchObject({
      code: 'BLOCKED', message: 'Endereço de aposta não permitido.',
    });
  });

  it.each([
    [200, { status: 'SUCCESS', instructionReports: [] }, { status: 'SUCCESS', instructionReports: [] }, { status: 'SUCCESS' }],
    [503, { status: 'SUCCESS' }, undefined, undefined],
  ])('replace and update with status %s', async (status, replaceAnswer, replaced, updated) => {
    const fetch = vi.fn(async (_url: string, options: { body: string }) => ({
      status,
      data: JSON.parse(options.body).method.endsWith('replaceOrders') ? replaceAnswer : { result: { status: 'SUCCESS' } },
    }));
    const { requests } = transport(async () => null, fetch);
    expect(await requests.replaceBet({ bets: [{ betId: '1' }], marketId: '1.5', newPrice: 2 })).toEqual(replaced);
    expect(await requests.updateBet({ bets: [{ betId: '1' }], marketId: '1.5', newPersistenceType: 'persist' })).toEqual(updated);
    expect(fetch.mock.calls[0]?.[0]).toBe(exchange.bettingUrl);
    expect(fetch.mock.calls[0]?.[1]).toMatchObject({
      method: 'POST',
      headers: { 'X-Application': 'app-key', 'X-Authentication': 'token', Accept: 'application/json', 'Content-Type': 'application/json' },
    });
  });

  it('a failing plugin call of a replacement is wrapped', async () => {
    const { requests } = transport(async () => null, async () => Promise.reject(new Error('plugin gone')));
    await expect(requests.replaceBet({ bets: [{ betId: '1' }], marketId: '1.5', newPrice: 2 })).rejects.toThrow(
      'replaceOrders failed: plugin gone',
    );
  });

  it('no transport without a token or an application key', () => {
    expect(makeBetRequests({ exchangeToken: '', exchange })).toBeUndefined();
    expect(makeBetRequests({ exchangeToken: 't', exchange: { bettingUrl: 'x' } })).toBeUndefined();
  });
});
