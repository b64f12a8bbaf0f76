export { CLOSE_REQUESTED, currentWindowLabel, emit, emitTo, hasBridge, invoke, listen, onCloseRequested } from './bridge';
export type { CloseRequest } from './bridge';
export type { InvokeOptions, KelvarinBridge, NativeEvent } from './types';
