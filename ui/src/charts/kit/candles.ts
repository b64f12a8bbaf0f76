// Bucketing of price samples into candles, the back/lay volume split and gap filling.
import { automaticBucket, candleFrame } from './timeFrames';
import type { IndicatorClose } from './indicators';

export interface Sample {
  readonly t: number;
  readonly odds: number;
  readonly total?: number;
  readonly ab?: number;
  readonly al?: number;
  readonly wb?: number;
  readonly bb?: number;
  readonly bl?: number;
}

export interface Candle {
  t: number;
  o: number;
  h: number;
  l: number;
  c: number;
  v: number;
  backV?: number;
  layV?: number;
  wb?: number | null;
  bb?: number | null;
  bl?: number | null;
  flat?: true;
}
export interface EmptyBucket {
  readonly t: number;
  readonly empty: true;
}
export type FilledEntry = Candle | EmptyBucket;

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const orNull = (value: unknown) => (finite(value) ? value : null);
const accepted = (sample: Sample) => sample.odds > 0 && Number.isFinite(sample.t);

export const bucketStart = (time: number, bucket: number) => Math.floor(time / bucket) * bucket;

function openCandle(previous: Candle | undefined, sample: Sample, bucket: number): Candle {
  const open = previous ? previous.c : sample.odds;
  return { t: bucketStart(sample.t, bucket), o: open, h: Math.max(open, sample.odds), l: Math.min(open, sample.odds), c: sample.odds, v: 0 };
}

function stretch(candle: Candle, odds: number) {
  candle.h = Math.max(candle.h, odds);
  candle.l = Math.min(candle.l, odds);
  candle.c = odds;
}

/** Candles whose volume is the rise of the runner's matched total between samples. */
export function buildCandles(samples: readonly Sample[], bucket: number): Candle[] {
  const candles: Candle[] = [];
  let previousTotal: number | null = null;
  for (const sample of samples) {
    if (!accepted(sample)) continue;
    const volume = previousTotal !== null && finite(sample.total) ? Math.max(0, sample.total - previousTotal) : 0;
    if (finite(sample.total)) previousTotal = sample.total;
    const current = candles[candles.length - 1];
    if (!current || current.t !== bucketStart(sample.t, bucket)) {
      const next = openCandle(current, sample, bucket);
      next.v = volume;
      candles.push(next);
    } else {
      stretch(current, sample.odds);
      current.v += volume;
    }
  }
  return candles;
}

/** The matched volume between two samples, split by which side's offers were taken. */
export function splitVolume(previous: Sample, sample: Sample, previousTotal: number | null): { back: number; lay: number } {
  const delta = previousTotal !== null && finite(sample.total) ? sample.total - previousTotal : 0;
  if (!(delta > 0)) return { back: 0, lay: 0 };
  const fromBackers = Math.max(0, (finite(previous.ab) ? previous.ab : 0) - (finite(sample.ab) ? sample.ab : 0));
  const fromLayers = Math.max(0, (finite(previous.al) ? previous.al : 0) - (finite(sample.al) ? sample.al : 0));
  if (fromBackers > 0 || fromLayers > 0) {
    const taken = fromBackers + fromLayers;
    return { back: (delta * fromBackers) / taken, lay: (delta * fromLayers) / taken };
  }
  if (sample.odds < previous.odds) return { back: delta, lay: 0 };
  if (sample.odds > previous.odds) return { back: 0, lay: delta };
  return { back: delta / 2, lay: delta / 2 };
}

/** Candles with the volume split between backers and layers and the last known book values. */
export function buildFlowCandles(samples: readonly Sample[], bucket: number): Candle[] {
  const candles: Candle[] = [];
  let previous: Sample | null = null;
  let previousTotal: number | null = null;
  for (const sample of samples) {
    if (!accepted(sample)) continue;
    const { back, lay } = previous ? splitVolume(previous, sample, previousTotal) : { back: 0, lay: 0 };
    const current = candles[candles.length - 1];
    let candle: Candle;
    if (!current || current.t !== bucketStart(sample.t, bucket)) {
      candle = { ...openCandle(current, sample, bucket), backV: 0, layV: 0, wb: orNull(sample.wb), bb: orNull(sample.bb), bl: orNull(sample.bl) };
      candles.push(candle);
    } else {
      candle = current;
      stretch(current, sample.odds);
      if (finite(sample.wb)) current.wb = sample.wb;
      if (finite(sample.bb)) current.bb = sample.bb;
      if (finite(sample.bl)) current.bl = sample.bl;
    }
    candle.backV = (candle.backV ?? 0) + back;
    candle.layV = (candle.layV ?? 0) + lay;
    candle.v += back + lay;
    if (finite(sample.total)) previousTotal = sample.total;
    previous = sample;
  }
  return candles;
}

/** The samples inside the frame's span ending at `now`, and the bucket to draw them with. */
export function scopeSamples(samples: readonly Sample[], frameKey: string, now?: number): { samples: Sample[]; bucket: number } {
  const frame = candleFrame(frameKey);
  const end = now ?? samples[samples.length - 1]?.t ?? 0;
  const kept = frame.span === null ? [...samples] : samples.filter((sample) => sample.t >= end - frame.span!);
  const span = kept.length > 1 ? (kept[kept.length - 1]?.t ?? 0) - (kept[0]?.t ?? 0) : 0;
  return { samples: kept, bucket: frame.bucket ?? automaticBucket(span) };
}

/** One entry per bucket over the span ending at `now`: candles, flat carries and empty leads. */
export function fillCandleGaps(candles: readonly Candle[], span: number, bucket: number, now: number): FilledEntry[] {
  if (candles.length === 0 || !(span > 0) || !(bucket > 0)) return [...candles];
  const byStart = new Map(candles.map((candle) => [candle.t, candle]));
  const first = candles[0]?.t ?? 0;
  const out: FilledEntry[] = [];
  let carried: Candle | null = null;
  for (let b = bucketStart(now - span, bucket); b <= bucketStart(now, bucket); b += bucket) {
    const found = byStart.get(b);
    if (found) {
      out.push(found);
      carried = found;
    } else if (b < first || !carried) {
      out.push({ t: b, empty: true });
    } else {
      const c = carried.c;
      out.push({ t: b, o: c, h: c, l: c, c, v: 0, backV: 0, layV: 0, wb: carried.wb ?? null, bb: carried.bb ?? null, bl: carried.bl ?? null, flat: true });
    }
  }
  return out;
}

function framed(build: typeof buildCandles, samples: readonly Sample[], frameKey: string, now: number | undefined, fill: boolean) {
  const scoped = scopeSamples(samples, frameKey, now);
  const candles = build(scoped.samples, scoped.bucket);
  const frame = candleFrame(frameKey);
  if (!fill || frame.span === null || candles.length === 0) return { candles: candles as FilledEntry[], bucket: scoped.bucket };
  const end = now ?? scoped.samples[scoped.samples.length - 1]?.t ?? 0;
  return { candles: fillCandleGaps(candles, frame.span, scoped.bucket, end), bucket: scoped.bucket };
}

export const getCandles = (samples: readonly Sample[], frameKey: string, now?: number, fill = false) =>
  framed(buildCandles, samples, frameKey, now, fill);
export const getFlowCandles = (samples: readonly Sample[], frameKey: string, now?: number, fill = false) =>
  framed(buildFlowCandles, samples, frameKey, now, fill);

const isEmpty = (entry: FilledEntry): entry is EmptyBucket => 'empty' in entry;

/** Closes for the indicators, with `warmUp` buckets of history before the frame's span. */
export function indicatorCloses(samples: readonly Sample[], frameKey: string, now?: number, warmUp = 50): IndicatorClose[] {
  const frame = candleFrame(frameKey);
  if (frame.span === null || frame.bucket === null) {
    return getCandles(samples, frameKey, now).candles.map((candle) => ({ t: candle.t, close: (candle as Candle).c, real: true }));
  }
  const end = now ?? samples[samples.length - 1]?.t ?? 0;
  const lookBack = frame.span + Math.max(0, warmUp) * frame.bucket;
  const candles = buildCandles(samples.filter((sample) => sample.t >= end - lookBack), frame.bucket);
  return fillCandleGaps(candles, lookBack, frame.bucket, end).map((entry) =>
    isEmpty(entry) ? { t: entry.t, close: null, real: false } : { t: entry.t, close: entry.c, real: entry.flat !== true },
  );
}
