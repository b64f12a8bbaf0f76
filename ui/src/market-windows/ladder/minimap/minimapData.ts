import type { LadderMap } from '../../../market-data';
import { priceKeys } from '../model/ladderRows';

export interface MinimapData {
  readonly values: Float64Array;
  /** 1 back, 2 lay, 0 none, per row. */
  readonly types: Uint8Array;
  readonly maxValue: number;
  readonly lowestBackIndex: number;
  readonly highestLayIndex: number;
}

export function buildMinimapData(fullState: LadderMap | null | undefined, prices: readonly number[]): MinimapData {
  const values = new Float64Array(prices.length);
  const types = new Uint8Array(prices.length);
  let maxValue = 1;
  let lowestBackIndex = -1;
  let highestLayIndex = -1;
  const keys = priceKeys(prices);
  keys.forEach((key, index) => {
    const level = fullState?.[key];
    const back = Number(level?.back) || 0;
    const lay = Number(level?.lay) || 0;
    if (back > 0) {
      values[index] = back;
      types[index] = 1;
      lowestBackIndex = index;
    } else if (lay > 0) {
      values[index] = lay;
      types[index] = 2;
    }
    if (lay > 0 && highestLayIndex < 0) highestLayIndex = index;
    maxValue = Math.max(maxValue, values[index] as number);
  });
  return { values, types, maxValue, lowestBackIndex, highestLayIndex };
}

export const bandAlpha = (value: number, maxValue: number) => Math.min(0.3 + (0.7 * Math.log(1 + value)) / Math.log(1 + maxValue), 1);

export interface MinimapColours {
  readonly back: string;
  readonly lay: string;
}

const triplet = (hex: string, fallback: string) => {
  const match = /^#?([0-9a-f]{6})$/i.exec(hex.trim()) ?? /^#?([0-9a-f]{6})$/i.exec(fallback);
  const n = parseInt((match as RegExpExecArray)[1] as string, 16);
  return `${(n >> 16) & 255}, ${(n >> 8) & 255}, ${n & 255}`;
};

/** The side colours as "r, g, b"; swapped with inverted colours. */
export function minimapColours(backCell: string | undefined, layCell: string | undefined, inverted: boolean): MinimapColours {
  const back = triplet(backCell ?? '', '#60a5fa');
  const lay = triplet(layCell ?? '', '#f87171');
  return inverted ? { back: lay, lay: back } : { back, lay };
}

export function paintMinimap(ctx: CanvasRenderingContext2D, data: MinimapData, colours: MinimapColours, view: {
  width: number; height: number; scrollTop: number; viewportHeight: number; contentHeight: number;
}): void {
  const { width: W, height: H } = view;
  const n = data.values.length;
  ctx.clearRect(0, 0, W, H);
  ctx.fillStyle = 'rgba(17, 24, 39, 0.2)';
  ctx.fillRect(0, 0, W, H);
  if (n === 0) return;
  if (data.lowestBackIndex >= 0) {
    ctx.fillStyle = `rgba(${colours.back}, 0.12)`;
    ctx.fillRect(0, 0, W, ((data.lowestBackIndex + 1) / n) * H);
  }
  if (data.highestLayIndex >= 0) {
    const top = (data.highestLayIndex / n) * H;
    ctx.fillStyle = `rgba(${colours.lay}, 0.12)`;
    ctx.fillRect(0, top, W, H - top);
  }
  const band = Math.max(H / n, 2);
  for (let i = 0; i < n; i++) {
    const type = data.types[i];
    const value = data.values[i] as number;
    if (!type || !(value > 0)) continue;
    ctx.fillStyle = `rgba(${type === 1 ? colours.back : colours.lay}, ${bandAlpha(value, data.maxValue)})`;
    ctx.fillRect(0, (i / n) * H, W, band);
  }
  if (view.contentHeight > 0) {
    const y = (view.scrollTop / view.contentHeight) * H;
    const h = Math.max((view.viewportHeight / view.contentHeight) * H, 8);
    ctx.fillStyle = 'rgba(255, 255, 255, 0.25)';
    ctx.fillRect(0, y, W, h);
    ctx.lineWidth = 1;
    ctx.strokeStyle = 'rgba(255, 255, 255, 0.5)';
    ctx.strokeRect(0.5, y + 0.5, W - 1, h - 1);
  }
}

/** The offset that centres the clicked row, within the content. */
export function minimapClickOffset({ pointerY, stripTop, stripHeight, totalItems, itemSize, viewportHeight }: {
  pointerY: number; stripTop: number; stripHeight: number; totalItems: number; itemSize: number; viewportHeight: number;
}): number {
  const row = Math.floor(((pointerY - stripTop) / stripHeight) * totalItems);
  const offset = row * itemSize - (viewportHeight - itemSize) / 2;
  return Math.min(Math.max(0, offset), Math.max(0, totalItems * itemSize - viewportHeight));
}
