// Where things are on a ladder: the exchange's prices in row order, and a cell's place on screen.
import assert from 'node:assert/strict';

// The exchange's price ladder, highest first, as the ladder rows run.
function ladderPrices() {
  const bands = [[1.01, 2, 0.01], [2, 3, 0.02], [3, 4, 0.05], [4, 6, 0.1], [6, 10, 0.2], [10, 20, 0.5], [20, 30, 1], [30, 50, 2], [50, 100, 5], [100, 1000, 10]];
  const prices = [];
  for (const [from, to, step] of bands) for (let p = from; p < to - 1e-9; p += step) prices.push(Math.round(p * 100) / 100);
  prices.push(1000);
  return [...new Set(prices)].reverse();
}
export const LADDER_PRICES = ladderPrices();

/** Where a price's cell of a ladder column lies in the viewport, with the row scrolled into view. */
export async function ladderCellPoint(session, selectionId, column, price) {
  const row = LADDER_PRICES.indexOf(price);
  assert.ok(row >= 0, `no ladder row for ${price}`);
  return session.execute(
    `const layer = document.querySelector('[data-testid="ladder-trading-' + arguments[0] + '"]');
     const scroller = layer.closest('[data-ladder-scroll]');
     const h = Number(layer.dataset.rowHeight);
     const col = JSON.parse(layer.dataset.columns).find((c) => c.key === arguments[1]);
     const wanted = arguments[2] * h;
     if (wanted < scroller.scrollTop + h || wanted > scroller.scrollTop + scroller.clientHeight - 2 * h) scroller.scrollTop = wanted - scroller.clientHeight / 2;
     const rect = layer.getBoundingClientRect();
     return { x: Math.round(rect.left + col.x + col.width / 2), y: Math.round(rect.top + wanted + h / 2) };`,
    [String(selectionId), column, row],
  );
}

/**
 * Waits until a runner's ladder shows `price` within two rows of its middle, as it does centred on
 * the market; the ladder is only read, never scrolled.
 */
export async function waitLadderCentredOn(session, selectionId, price, timeoutMs = 30000) {
  const row = LADDER_PRICES.indexOf(price);
  assert.ok(row >= 0, `no ladder row for ${price}`);
  return session.waitFor(
    `const layer = document.querySelector('[data-testid="ladder-trading-' + arguments[0] + '"]');
     const scroller = layer && layer.closest('[data-ladder-scroll]');
     if (!scroller || scroller.clientHeight === 0) return false;
     const middle = Math.floor((scroller.scrollTop + scroller.clientHeight / 2) / Number(layer.dataset.rowHeight));
     return Math.abs(middle - arguments[1]) <= 2;`,
    { timeoutMs, args: [String(selectionId), row] },
  ).catch(async (error) => {
    const at = await session.execute(
      `const s = document.querySelector('[data-testid="ladder-trading-' + arguments[0] + '"]')?.closest('[data-ladder-scroll]');
       return s ? { scrollTop: s.scrollTop, height: s.clientHeight } : null;`,
      [String(selectionId)],
    );
    throw new Error(`the ladder of ${selectionId} never centred on ${price} (row ${row}): ${JSON.stringify(at)}; ${error.message}`);
  });
}
