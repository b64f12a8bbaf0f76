import { DEFAULT_KEEPALIVE_MINUTES, KEEPALIVE_JITTER } from '../storage';
import type { StoredJurisdiction } from './jurisdiction';

const MIN_INTERVAL_MS = 60_000;

/** A factor drawn once per mount, uniformly from 0.8 to 1.2, so windows of many users do not call in step. */
export const drawIntervalFactor = (random: () => number = Math.random): number => 1 - KEEPALIVE_JITTER / 2 + random() * KEEPALIVE_JITTER;

/** The jurisdiction's keep-alive interval with the drawn factor, in ms, never below a minute. */
export function keepAliveIntervalMs(row: StoredJurisdiction, factor: number): number {
  const minutes = row.keepAliveIntervalInMins ?? DEFAULT_KEEPALIVE_MINUTES;
  return Math.max(MIN_INTERVAL_MS, Math.round(minutes * 60_000 * factor));
}
