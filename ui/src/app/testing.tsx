import { act, type ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { vi } from 'vitest';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | undefined;

export async function render(node: ReactNode): Promise<HTMLElement> {
  const container = document.createElement('div');
  document.body.append(container);
  root = createRoot(container);
  await act(async () => root?.render(node));
  return container;
}

export function cleanup(): void {
  act(() => root?.unmount());
  root = undefined;
  document.body.replaceChildren();
  vi.unstubAllGlobals();
}

export function stubBridge(
  label: string,
  invoke: (cmd: string, args?: Record<string, unknown>) => Promise<unknown> = async () => null,
) {
  vi.stubGlobal('__KELVARIN__', { label, invoke, listen: () => () => undefined });
}

export const byTestId = (container: ParentNode, id: string) => container.querySelector(`[data-testid="${id}"]`);

/** Lazy views arrive after their chunk's import settles, which takes longer on a busy run. */
export async function waitForTestId(container: ParentNode, id: string, timeoutMs = 3000): Promise<Element | null> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const found = byTestId(container, id);
    if (found) return found;
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
  }
  return null;
}
