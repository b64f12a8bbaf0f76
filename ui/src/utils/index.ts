// The web UI's one way into native code, and the small routines every feature shares.
export {
  emit, exitApp, getCurrentVersion, invoke, knownCurrentVersion, listen, listenScoped, logConnEvent, MAIN_WINDOW_LABEL, openExternalUrl,
  parseEventPayload,
} from './native';
export type { EventHandler, NativeEvent } from './native';
export { currentWindowLabel, emitTo, onCloseRequested } from '../shell';
export type { CloseRequest } from '../shell';
export { buildBody, fetch, responseTypes, toFormBody } from './http';
export type { FetchOptions, FetchResult, ResponseType } from './http';
export {
  applyCurrencyCode, calcAverage, calculateProfit, createUid, currencySymbol, findLowest, hash, oddToPercentage,
  roundWithZero,
} from './numbers';
export {
  buildMarketWindowTitle, getSideColor, getSideColorOnly, getTotalMatched, isMarketLive, joinMarketsWithRunners,
  marketIdFromLabel, marketRoutePath, splitEventName, toLabel,
} from './markets';
export {
  arrToObj, flattenBy, isValidEmail, isValidJSON, objectFilter, objectMap, objToArray, removeObjectWithId, sortByProp,
  syncArrayOfObjects, toState,
} from './objects';
export { groupStatementData, sortedStatementFn } from './statement';
export type { StatementItem } from './statement';
export { deb, delay, isEditableTarget, normalizeSearch } from './dom';
export { notImplemented } from './notImplemented';
export { appLogoUrl } from './appLogo';
export { installErrorToastMute, setErrorToastsMuted } from './errorToastMute';
export { useRenderCount } from './useRenderCount';
export { isUndockMode, useInterval } from './useInterval';
export { redactLogDetail } from './redact';
export { errorText, errorUrl, isTransportError, stripErrorPrefix, TRANSPORT_ERROR_PATTERN } from './errors';
export { useOnlineStatus } from './useOnlineStatus';
export type { OnlineStatus } from './useOnlineStatus';
export { installHeapMonitor } from './heapMonitor';
export type { HeapMonitorOptions, HeapSample } from './heapMonitor';
export {
  CLOSE_CALL_DEADLINE_MS, CLOSE_DRAIN_MS, CLOSE_FINAL_DEADLINE_MS, CLOSE_NOTIFY_TIMEOUT_MS, CLOSE_WATCHDOG_MS,
  CloseDeadlineError, closeWindowCoordinated, createWindowCloser, shellWindowHandle,
} from './closeWindowCoordinated';
export type { ClosableWindow, CloseOptions, CloseWindow } from './closeWindowCoordinated';
export { afterNextPaint } from './afterPaint';
