import { createContext, useCallback, useContext, useMemo, useState, type ComponentType, type ReactNode } from 'react';
import type { ButtonTone, IconComponent } from '../kit';

export interface TitleBarAction {
  readonly id: string;
  readonly order?: number;
  /** "leading" sits left of the icon; anything else is right-aligned. */
  readonly placement?: string;
  readonly hideWhenCollapsed?: boolean;
  readonly Component?: ComponentType;
  readonly onClick?: () => void;
  readonly icon?: IconComponent;
  readonly tone?: ButtonTone;
  readonly active?: boolean;
  readonly label?: string;
}

export interface TitleBarValue {
  readonly title: string;
  readonly setTitle: (title: string) => void;
  readonly actions: readonly TitleBarAction[];
  readonly setActions: (actions: readonly TitleBarAction[]) => void;
  readonly addAction: (action: TitleBarAction) => void;
  readonly removeAction: (id: string) => void;
  readonly clearActions: () => void;
}

export const DEFAULT_TITLE = 'Kelvarin';

const noop = () => undefined;
const fallback: TitleBarValue = {
  title: DEFAULT_TITLE, setTitle: noop, actions: [], setActions: noop, addAction: noop, removeAction: noop, clearActions: noop,
};

const TitleBarContext = createContext<TitleBarValue | null>(null);

export function TitleBarProvider({ children }: { children: ReactNode }) {
  const [title, setTitle] = useState(DEFAULT_TITLE);
  const [actions, setActions] = useState<readonly TitleBarAction[]>([]);
  const addAction = useCallback((action: TitleBarAction) => {
    setActions((list) => {
      const at = list.findIndex((a) => a.id === action.id);
      return at < 0 ? [...list, action] : list.map((a, i) => (i === at ? action : a));
    });
  }, []);
  const removeAction = useCallback((id: string) => setActions((list) => list.filter((a) => a.id !== id)), []);
  const clearActions = useCallback(() => setActions([]), []);
  const value = useMemo(
    () => ({ title, setTitle, actions, setActions, addAction, removeAction, clearActions }),
    [title, actions, addAction, removeAction, clearActions],
  );
  return <TitleBarContext.Provider value={value}>{children}</TitleBarContext.Provider>;
}

export function useTitleBar(): TitleBarValue {
  const value = useContext(TitleBarContext);
  if (!value) {
    console.warn('useTitleBar must be used within a TitleBarProvider');
    return fallback;
  }
  return value;
}
