// The candle time frames of the charts window and the automatic bucket of a frame without one.

export interface CandleFrame {
  readonly key: string;
  readonly label: string;
  readonly span: number | null;
  readonly bucket: number | null;
}

export const CANDLE_FRAMES: readonly CandleFrame[] = [
  { key: '1m', label: '1m', span: 60_000, bucket: 1_000 },
  { key: '2m', label: '2m', span: 120_000, bucket: 2_000 },
  { key: '5m', label: '5m', span: 300_000, bucket: 5_000 },
  { key: '10m', label: '10m', span: 600_000, bucket: 10_000 },
  { key: '15m', label: '15m', span: 900_000, bucket: 15_000 },
  { key: '30m', label: '30m', span: 1_800_000, bucket: 30_000 },
  { key: '1h', label: '1h', span: 3_600_000, bucket: 60_000 },
];
export const ALL_FRAME: CandleFrame = { key: 'all', label: 'All', span: null, bucket: null };
export const DEFAULT_FRAME_KEY = '5m';

/** The frame of a key: "all" for "all", the 5-minute frame for anything unknown. */
export function candleFrame(key: string): CandleFrame {
  if (key === ALL_FRAME.key) return ALL_FRAME;
  return CANDLE_FRAMES.find((frame) => frame.key === key) ?? CANDLE_FRAMES.find((frame) => frame.key === DEFAULT_FRAME_KEY)!;
}

const AUTO_BUCKETS = [1_000, 2_000, 5_000, 10_000, 30_000, 60_000, 120_000, 300_000, 600_000, 1_800_000, 3_600_000];

/** About 120 candles over the span, on a round bucket. */
export function automaticBucket(span: number): number {
  if (!(span > 0)) return 1_000;
  const target = span / 120;
  return AUTO_BUCKETS.find((bucket) => bucket >= target) ?? 3_600_000;
}
