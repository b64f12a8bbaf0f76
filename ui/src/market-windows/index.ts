export {
  CLOSE_GUARD_GRACE_MS, createCloseGuard, hasCloseGuard, registerCloseGuard, releaseCloseGuard, waitCloseGuard,
} from './closeGuard';
export type { CloseGuard } from './closeGuard';
export { getCollapsedWindows, setCollapsedWindows, subscribeCollapsedWindows } from './collapsedWindows';
export { DEFAULT_TITLE, TitleBarProvider, useTitleBar } from './TitleBarContext';
export type { TitleBarAction, TitleBarValue } from './TitleBarContext';
export { sortInWindow } from './sortInWindow';
