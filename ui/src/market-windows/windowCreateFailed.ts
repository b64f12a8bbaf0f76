export interface WindowCreateFailure {
  readonly marketId: string;
  readonly label: string;
}

type Listener = (failure: WindowCreateFailure) => void;

const listeners = new Set<Listener>();

/** Hears market view windows that could not be created. */
export function onWindowCreateFailed(listener: Listener): () => void {
  listeners.add(listener);
  return () => void listeners.delete(listener);
}

export function reportWindowCreateFailed(failure: WindowCreateFailure, log: (event: string, detail: string) => void): void {
  for (const listener of [...listeners]) {
    try {
      listener(failure);
    } catch (error) {
      log('window-create-failed listener', String(error instanceof Error ? error.message : error));
    }
  }
}
