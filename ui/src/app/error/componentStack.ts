let lastComponentStack = '';

/** Remembers where in the tree the last caught error happened, for the error report. */
export function setErrorComponentStack(stack: unknown): void {
  lastComponentStack = typeof stack === 'string' ? stack : '';
}

export const errorComponentStack = (): string => lastComponentStack;
