import { useEffect, useMemo, useRef } from 'react';
import { useLocation } from 'react-router';
import { resolveLadderPalette } from '../../../palette';
import { createLadderFrame } from '../canvas/ladderFrame';
import { LadderCanvas } from '../LadderCanvas';
import type { LadderSettingsTree } from '../model/ladderLayout';
import type { LadderRunner } from '../model/ladderRows';
import { ladderPaintConfig } from '../model/paintConfig';
import { FIXED_MARKET_ID, FIXED_SELECTION_ID, fixedFeed, fixedRunner } from './fixedRunner';

declare global {
  interface Window {
    __QX_LADDER_SHEET__?: {
      readonly reference: (top: number, height: number, scale: number) => HTMLCanvasElement;
      /** Sets the money at the given prices, as a delta of the stream would. */
      readonly changeBook: (levels: Record<string, { lay: number; back: number; traded: number }>) => void;
    };
  }
}

/** A ladder fed a fixed book (which a check may change), in the look and pixel ratio the address asks for, for pixel checks.
 * `centre=first` leaves the centring to the ladder's own first one; a reference painter draws any
 * band of the same book straight through the painter, past the tiling and scheduling. */
export default function LadderSheet() {
  const params = new URLSearchParams(useLocation().search);
  const look = params.get('look') === 'bright' ? 'bright' : 'dark';
  const dpr = Number(params.get('dpr')) || 1;
  const tiling = params.get('tiling') !== '0';
  const askCentre = params.get('centre') !== 'first';
  const settings = useMemo<LadderSettingsTree>(
    () => ({ global: { darkMode: look === 'dark' }, marketGlobal: { ladderRowHeight: 20, ladderRowWidth: 3 } }),
    [look],
  );
  const book = useRef<LadderRunner>(fixedRunner);
  const feed = useMemo(() => ({ ...fixedFeed(), runner: () => book.current }), []);
  const config = ladderPaintConfig(settings, { undocked: true });
  const state = {
    look, dpr, rowHeight: config.layout.rowHeight, prices: config.prices, columns: config.columns,
    palette: resolveLadderPalette(settings as Parameters<typeof resolveLadderPalette>[0]),
  };
  useEffect(() => {
    const context = { marketId: FIXED_MARKET_ID, selectionId: FIXED_SELECTION_ID, hedge: true, discountRate: 0, currencySymbol: '£' };
    window.__QX_LADDER_SHEET__ = {
      reference(top, height, scale) {
        const canvas = document.createElement('canvas');
        canvas.width = Math.round(config.width * scale);
        canvas.height = Math.round(height * scale);
        const ctx = canvas.getContext('2d') as CanvasRenderingContext2D;
        ctx.setTransform(scale, 0, 0, scale, 0, 0);
        createLadderFrame(feed).paint(ctx, null, config, context, { top, height }, Date.now(), true);
        return canvas;
      },
      changeBook(levels) {
        book.current = { ...book.current, fullState: { ...book.current.fullState, ...levels } };
      },
    };
    return () => {
      delete window.__QX_LADDER_SHEET__;
    };
  }, [config, feed]);
  return (
    <main data-testid="ladder-sheet" className="flex h-full flex-col p-2" style={{ background: '#000' }}>
      <pre data-testid="ladder-sheet-state" hidden>{JSON.stringify(state)}</pre>
      <div style={{ height: 500, width: config.width + 8 }}>
        <LadderCanvas
          key={`${look}-${dpr}-${tiling}`}
          marketId={FIXED_MARKET_ID}
          selectionId={FIXED_SELECTION_ID}
          feed={feed}
          settings={settings}
          hedge
          devicePixelRatio={dpr}
          tiling={tiling}
          shouldCenter={askCentre}
        />
      </div>
    </main>
  );
}
