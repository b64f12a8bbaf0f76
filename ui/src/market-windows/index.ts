export {
  CLOSE_GUARD_GRACE_MS, createCloseGuard, hasCloseGuard, registerCloseGuard, releaseCloseGuard, waitCloseGuard,
} from './closeGuard';
export type { CloseGuard } from './closeGuard';
