export { CLOSE_REQUESTED, currentWindowLabel, emit, emitTo, hasBridge, heldListener, invoke, listen, listenFrom, onCloseRequested } from './bridge';
export type { CloseRequest } from './bridge';
export type { InvokeOptions, KelvarinBridge, NativeEvent } from './types';
export { checkForUpdate, relaunch, UPDATER_PROGRESS_EVENT } from './updater';
export type { DownloadEvent, Update, UpdateManifestJson } from './updater';
