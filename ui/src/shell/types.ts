/**
 * An event delivered by the native side. `target` is the label an emit_to addressed (null for a
 * broadcast); `source` the label of the window that sent it, set natively (null when the native
 * side sent it), so a receiver can tell which window an event really came from.
 */
export interface NativeEvent<T = unknown> {
  event: string;
  payload: T;
  target: string | null;
  source: string | null;
}

export interface InvokeOptions {
  /** Raw request bytes, sent beside the arguments rather than as JSON. */
  body?: ArrayBuffer | ArrayBufferView | string;
}

/** The page bridge the native side injects, frozen, at document start. */
export interface KelvarinBridge {
  readonly label: string;
  /** Resolves with the JSON result, or an ArrayBuffer for commands that answer bytes. */
  invoke(cmd: string, args?: Record<string, unknown>, options?: InvokeOptions): Promise<unknown>;
  listen(event: string, handler: (e: NativeEvent) => void): () => void;
}
