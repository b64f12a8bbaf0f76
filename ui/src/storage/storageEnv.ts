/** A mirror event as it arrives: the payload, and the sender's label as the shell stamped it. */
export type MirrorHandler = (payload: unknown, sourceLabel: string | null) => void;

/** Everything the storage layer needs from its page; tests give each simulated window its own. */
export interface StorageEnv {
  readonly local: () => Storage;
  /** This window's label, "unknown" when the shell cannot tell. */
  readonly ownLabel: () => string;
  readonly emit: (event: string, payload: unknown) => Promise<void>;
  readonly emitTo: (label: string, event: string, payload: unknown) => Promise<void>;
  readonly listen: (event: string, handler: MirrorHandler) => Promise<() => void>;
  readonly windowLabels: () => Promise<string[]>;
  readonly invoke: (command: string, args: Record<string, unknown>) => Promise<unknown>;
  /** A line in the connection log. */
  readonly log: (event: string, detail: string) => void;
  /** The once-a-page notice that old per-market layouts were dropped to make room. */
  readonly warnStorageFull: () => void;
  readonly now: () => number;
}
