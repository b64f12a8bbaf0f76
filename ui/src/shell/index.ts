export { currentWindowLabel, emit, emitTo, hasBridge, invoke, listen } from './bridge';
export type { KelvarinBridge, NativeEvent } from './types';
