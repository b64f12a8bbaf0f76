import type { ComponentType, ReactNode } from 'react';

/** Nests `providers` around the children: the first of the list innermost, the last outermost. */
export function ProviderStack({
  providers,
  children,
}: {
  providers: readonly ComponentType<{ children: ReactNode }>[];
  children: ReactNode;
}) {
  return providers.reduce<ReactNode>((inner, Provider) => <Provider>{inner}</Provider>, children);
}
