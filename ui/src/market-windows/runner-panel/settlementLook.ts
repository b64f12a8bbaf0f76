// How a settled runner's panel and header look.

export function settlementRing(status: string | null | undefined): string {
  switch (String(status ?? '').toUpperCase()) {
    case 'WINNER':
      return 'ring-2 ring-inset ring-green-500';
    case 'LOSER':
      return 'ring-2 ring-inset ring-red-500/70';
    case 'REMOVED':
      return 'ring-2 ring-inset ring-gray-500';
    default:
      return 'ring-2 ring-inset ring-primary-600';
  }
}

export function settledHeaderClass(status: string | null | undefined): string | null {
  switch (String(status ?? '').toUpperCase()) {
    case 'WINNER':
      return 'bg-green-500 text-primary-900';
    case 'LOSER':
      return 'bg-red-400 text-primary-900';
    case 'REMOVED':
      return 'bg-red-500 text-primary-900';
    default:
      return null;
  }
}
