export { closeApplication, mainLast } from './closeApplication';
export type { CloseApplicationDeps } from './closeApplication';
export { CloseConfirmationModal } from './CloseConfirmationModal';
export { CLOSE_CONTROL_SENDERS, createCloseRequestHandler, SHOW_CLOSE_CONFIRMATION } from './closeRequestHandler';
export type { CloseRequestDeps, WindowCloseState } from './closeRequestHandler';
export { CLOSE_GUARD_RELEASE, installCloseHandling, releaseApplies } from './installCloseHandling';
export { isMarketChartsLabel, isMarketViewLabel, marketIdOfLabel } from './windowKinds';
