import type { KelvarinBridge } from './types';

declare global {
  interface Window {
    readonly __KELVARIN__?: KelvarinBridge;
  }
}
