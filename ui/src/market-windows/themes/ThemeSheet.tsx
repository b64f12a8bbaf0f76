import { getLadderThemeTokens, getThemeMenuStyles, LADDER_THEME_KEYS, resolveLadderPalette, type ThemeTokens } from '../../palette';

const LADDER_ROWS = [
  { price: '2.10', back: '', lay: '41', traded: 0.2 },
  { price: '2.08', back: '', lay: '126', traded: 0.55 },
  { price: '2.06', back: '', lay: '', traded: 1, centre: true },
  { price: '2.04', back: '88', lay: '', traded: 0.7 },
  { price: '2.02', back: '310', lay: '', traded: 0.35 },
];

const cls = (tokens: ThemeTokens, ...names: string[]) =>
  names.map((name) => tokens[name]).filter((value): value is string => typeof value === 'string').join(' ');

function ThemeLadder({ themeKey }: { themeKey: string }) {
  const palette = resolveLadderPalette({ marketGlobal: { ladderColourMode: themeKey } });
  const cell = { borderColor: palette.cellBorder };
  return (
    <div data-testid="theme-ladder" className="grid grid-cols-[1fr_1fr_1fr_1fr] text-[11px]" style={{ background: palette.bg, color: palette.text }}>
      {LADDER_ROWS.map((row) => (
        <div key={row.price} className="contents">
          <div className="border px-1" style={{ ...cell }}>
            <div className="h-1.5" style={{ width: `${row.traded * 100}%`, background: palette.tradedBar }} />
          </div>
          <div className="border px-1 text-right" style={{ ...cell, background: row.back ? palette.backCell : palette.backEmpty, color: palette.backCellText }}>
            {row.back}
          </div>
          <div
            className="border px-1 text-center font-semibold"
            style={{
              ...cell,
              background: row.centre ? palette.lastTradedBg : palette.centerBg,
              color: row.centre ? palette.lastTradedText : palette.centerText,
            }}
          >
            {row.price}
          </div>
          <div className="border px-1" style={{ ...cell, background: row.lay ? palette.layCell : palette.layEmpty, color: palette.layCellText }}>
            {row.lay}
          </div>
        </div>
      ))}
    </div>
  );
}

function ThemeCard({ themeKey }: { themeKey: string }) {
  const tokens = getLadderThemeTokens(themeKey);
  const menu = getThemeMenuStyles(tokens);
  return (
    <section data-testid={`theme-${themeKey}`} data-mode={String(tokens.mode)} className={`flex flex-col gap-1 rounded p-1.5 ${cls(tokens, 'surface')}`}>
      <header className={`flex items-center justify-between rounded px-1.5 py-0.5 text-xs font-semibold ${cls(tokens, 'headerBg', 'headerText')}`}>
        <span>{String(tokens.label)}</span>
        <span className={`rounded px-1 ${cls(tokens, 'controlBg', 'controlText')}`}>⇅</span>
      </header>
      <div className="flex gap-1 text-[11px]">
        {['2', '5', '10'].map((stake) => (
          <span key={stake} className={`flex-1 rounded border text-center ${cls(tokens, 'stakeBtnBg', 'stakeBtnBorder', 'stakeBtnText')}`}>
            {stake}
          </span>
        ))}
        <span className={`flex-1 rounded text-center ${cls(tokens, 'back', 'backText')}`}>Back</span>
        <span className={`flex-1 rounded text-center ${cls(tokens, 'lay', 'layText')}`}>Lay</span>
      </div>
      <ThemeLadder themeKey={themeKey} />
      <div className="flex gap-1 text-[11px]">
        <div className={`flex-1 rounded border px-1 ${cls(tokens, 'betPanelBg', 'betPanelBorder', 'betPanelText')}`}>
          Orders <span className={cls(tokens, 'accentGreen')}>CASH</span> <span className={cls(tokens, 'accentGold')}>FREE</span>
        </div>
        <div className="flex-1 rounded px-1" style={menu.panel}>
          <span style={{ color: menu.itemColor }}>Menu </span>
          <span className="rounded px-1" style={menu.active}>
            on
          </span>
        </div>
      </div>
    </section>
  );
}

/** Every ladder theme side by side, to see them all at once. */
export default function ThemeSheet() {
  return (
    <main data-testid="theme-sheet" className="grid h-full grid-cols-4 gap-2 overflow-auto bg-black p-2">
      {LADDER_THEME_KEYS.map((key) => (
        <ThemeCard key={key} themeKey={key} />
      ))}
    </main>
  );
}
