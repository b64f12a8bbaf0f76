/** The market and selection of a single-runner ladder window's label ("1_234::::56" is 1.234 and 56). */
export function parseSingleLadderLabel(label: string): { marketId: string; selectionId: string } | null {
  const [market, selection] = label.replace('_', '.').split('::::');
  return market && selection ? { marketId: market, selectionId: selection } : null;
}
