/** Closing a net position: the whole net as a plain stake, when the bet would reduce it; else null. */
export function closingStake({ side, netActivated, tradeNet }: { side: 'BACK' | 'LAY'; netActivated: boolean; tradeNet: number }): number | null {
  if (!netActivated) return null;
  const reduces = (side === 'LAY' && tradeNet > 0) || (side === 'BACK' && tradeNet < 0);
  return reduces ? Math.abs(tradeNet) : null;
}

export function sideTint(side: string): { background: string; border: string } {
  const colour = side === 'LAY' ? 'var(--qx-lay, #dc2626)' : side === 'BACK' ? 'var(--qx-back, #2563eb)' : '#eab308';
  return {
    background: `color-mix(in srgb, ${colour} 16%, var(--qx-s1, transparent))`,
    border: `color-mix(in srgb, ${colour} 55%, transparent)`,
  };
}
