/** An event delivered by the native side; `target` is the label an emit_to addressed, null for a broadcast. */
export interface NativeEvent<T = unknown> {
  event: string;
  payload: T;
  target: string | null;
}

/** The page bridge the native side injects, frozen, at document start. */
export interface KelvarinBridge {
  readonly label: string;
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (e: NativeEvent) => void): () => void;
}
