import { useMemo } from 'react';
import { resolveLadderPalette } from '../../../palette';
import { LadderCanvas } from '../LadderCanvas';
import type { LadderSettingsTree } from '../model/ladderLayout';
import { ladderPaintConfig } from '../model/paintConfig';
import { FIXED_MARKET_ID, FIXED_SELECTION_ID, fixedFeed } from './fixedRunner';

const query = () => new URLSearchParams(window.location.hash.includes('?') ? window.location.hash.slice(window.location.hash.indexOf('?') + 1) : '');

/** A ladder fed a fixed book, in the look and pixel ratio the address asks for, for pixel checks. */
export default function LadderSheet() {
  const params = query();
  const look = params.get('look') === 'bright' ? 'bright' : 'dark';
  const dpr = Number(params.get('dpr')) || 1;
  const tiling = params.get('tiling') !== '0';
  const settings = useMemo<LadderSettingsTree>(
    () => ({ global: { darkMode: look === 'dark' }, marketGlobal: { ladderRowHeight: 20, ladderRowWidth: 3 } }),
    [look],
  );
  const feed = useMemo(() => fixedFeed(), []);
  const config = ladderPaintConfig(settings, { undocked: true });
  const state = {
    look, dpr, rowHeight: config.layout.rowHeight, prices: config.prices, columns: config.columns,
    palette: resolveLadderPalette(settings as Parameters<typeof resolveLadderPalette>[0]),
  };
  return (
    <main data-testid="ladder-sheet" className="flex h-full flex-col p-2" style={{ background: '#000' }}>
      <pre data-testid="ladder-sheet-state" hidden>{JSON.stringify(state)}</pre>
      <div style={{ height: 500, width: config.width + 8 }}>
        <LadderCanvas
          marketId={FIXED_MARKET_ID}
          selectionId={FIXED_SELECTION_ID}
          feed={feed}
          settings={settings}
          hedge
          devicePixelRatio={dpr}
          tiling={tiling}
          shouldCenter
        />
      </div>
    </main>
  );
}
