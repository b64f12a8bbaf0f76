import { useMemo, useState, type ReactNode } from 'react';
import { appendActions } from './actionsQueue';
import { ActionsContext, ActionsFnContext, type ActionsFn } from './contexts';
import type { EngineAction } from '../engine/types';

/** The window's queue of engine actions, which its sound handler works off. */
export function ActionsProvider({ children }: { children: ReactNode }) {
  const [actions, setActions] = useState<readonly EngineAction[]>([]);
  const fns = useMemo<ActionsFn>(
    () => ({
      pushActions: (added) => {
        if (added.length > 0) setActions((queue) => appendActions(queue, added));
      },
      clearActions: () => setActions([]),
    }),
    [],
  );
  return (
    <ActionsFnContext.Provider value={fns}>
      <ActionsContext.Provider value={actions}>{children}</ActionsContext.Provider>
    </ActionsFnContext.Provider>
  );
}
