import { useState } from 'react';
import { oddToPercentage } from '../../utils';
import type { RunnerState } from '../../market-data';
import type { MultiRunnerMode } from './dutching';
import { GridPriceCell } from './GridPriceCell';
import { displayedRunnerName, referencePrice, runnerStatusTag } from './gridRunner';
import { decimalOf, type OddsEntry } from './oddsEntry';

interface GridRunnerRowProps {
  readonly runner: RunnerState;
  readonly mode: MultiRunnerMode | null;
  readonly pnl: number;
  readonly hoverPnl: number | undefined;
  readonly active: boolean;
  readonly entry: OddsEntry | undefined;
  readonly stake: string | undefined;
  readonly whatIf: number | undefined;
  readonly selected: boolean;
  readonly onSelect: () => void;
  readonly onToggle: (on: boolean) => void;
  readonly onEntry: (text: string) => void;
  readonly onBet: (side: 'back' | 'lay', price: number | undefined) => void;
  readonly onHover: (side: 'back' | 'lay', price: number | null) => void;
}

const money = (value: number) => (Math.round(value * 100) / 100).toFixed(2);
const pnlClass = (value: number) => {
  const rounded = Math.round(value * 100) / 100;
  return rounded > 0 ? 'text-[var(--qx-pos)]' : rounded < 0 ? 'text-[var(--qx-neg)]' : 'text-[var(--qx-t3)]';
};

/** Green when the entered price will be matched at the current best price, red when it will wait. */
export function matchColour(mode: MultiRunnerMode, entered: number, reference: number | undefined): string {
  if (!Number.isFinite(entered) || reference === undefined) return 'transparent';
  const matches = mode === 'dutching' ? entered <= reference : entered >= reference;
  return matches ? '#22c55e' : '#ef4444';
}

const percentClass = (percent: number) => (percent >= 50 ? 'text-green-400' : percent >= 21 ? 'text-yellow-400' : 'text-red-400');
const ltpBorder = (percent: number) => (percent < 20 ? 'border-red-500' : percent < 50 ? 'border-[var(--qx-line-strong)]' : 'border-green-500');

const DETAILS: readonly [label: string, key: string][] = [
  ['Jockey', 'JOCKEY_NAME'], ['Form', 'FORM'], ['OR', 'OFFICIAL_RATING'], ['Age', 'AGE'],
];

function detailsOf(runner: RunnerState): [string, string][] {
  const metadata = (runner.metadata ?? {}) as Record<string, unknown>;
  const known = (key: string) => metadata[key] !== undefined && metadata[key] !== null && metadata[key] !== '';
  const rows: [string, string][] = DETAILS.filter(([, key]) => known(key)).map(([label, key]) => [label, String(metadata[key])]);
  if (known('WEIGHT_VALUE') && known('WEIGHT_UNITS')) {
    const units = metadata.WEIGHT_UNITS === 'pounds' ? ' lb' : metadata.WEIGHT_UNITS === 'kilograms' ? ' kg' : '';
    rows.push(['Weight', `${String(metadata.WEIGHT_VALUE)}${units}`]);
  }
  if (known('DAYS_SINCE_LAST_RUN')) rows.push(['Last Run', `${String(metadata.DAYS_SINCE_LAST_RUN)} days`]);
  return rows;
}

/** One runner of the grid: name and position on the left, prices in the middle, calculator or WOM on the right. */
export function GridRunnerRow(props: GridRunnerRowProps) {
  const { runner, mode, pnl, hoverPnl, active, entry, stake, whatIf, selected } = props;
  const [detailsOpen, setDetailsOpen] = useState(false);
  const id = String(runner.selectionId);
  const levels = mode ? 1 : 2;
  const backs = (runner.grid?.highest?.lay ?? []).slice(0, levels);
  const lays = (runner.grid?.lowest?.back ?? []).slice(0, levels);
  const tag = runnerStatusTag(runner);
  const name = displayedRunnerName(runner);
  const details = detailsOf(runner);
  const percent = oddToPercentage(runner.lastPriceTraded ?? null);
  const unmatched = runner.activeOrders?.unmatched?.length ?? 0;
  const womBack = Number(runner.wom?.back) || 0;
  const womLay = Number(runner.wom?.lay) || 0;

  return (
    <div
      data-testid={`grid-row-${id}`}
      className={`flex flex-col rounded px-2 py-1 ${selected ? 'bg-[var(--qx-s3)]' : 'bg-[var(--qx-s2)]'}`}
      onClick={props.onSelect}
    >
      <div className="flex items-center gap-2">
        <div className="flex min-w-0 flex-1 items-center gap-1">
          <span className="truncate font-semibold" title={name} data-testid={`grid-name-${id}`}>
            {tag ? <span className={`${tag.className} mr-1 rounded px-1 text-[10px] text-black`}>{tag.text}</span> : null}
            {name}
          </span>
          {details.length > 0 ? (
            <button type="button" className="text-[10px] text-[var(--qx-t3)] underline" onClick={(e) => { e.stopPropagation(); setDetailsOpen((o) => !o); }}>
              {detailsOpen ? 'Hide details' : 'Show details'}
            </button>
          ) : null}
          <span data-testid={`grid-pnl-${id}`} className={`rounded bg-[var(--qx-s1)] px-1 text-xs ${pnlClass(pnl)}`}>{money(pnl)}</span>
          {hoverPnl !== undefined && Math.abs(hoverPnl - pnl) > 0.0001 ? (
            <span className="rounded bg-[var(--qx-s1)] px-1 text-xs text-[var(--qx-t3)]">→ {money(hoverPnl)}</span>
          ) : null}
          {unmatched > 0 ? <span className="rounded bg-[var(--qx-warn)] px-1 text-[10px]">#{unmatched}</span> : null}
        </div>
        {mode ? (
          <input
            type="checkbox"
            data-testid={`grid-check-${id}`}
            checked={active}
            onClick={(e) => e.stopPropagation()}
            onChange={(e) => props.onToggle(e.target.checked)}
          />
        ) : null}
        <div className="flex items-center gap-0.5">
          {[...backs].reverse().map((level, i) => (
            <GridPriceCell key={`b${i}`} level={level} side="back" best={i === backs.length - 1} testId={`grid-back-${id}-${backs.length - 1 - i}`}
              onBet={(price) => props.onBet('back', price)} onHover={(price) => props.onHover('back', price)} />
          ))}
          {backs.length === 0 ? <GridPriceCell level={undefined} side="back" best testId={`grid-back-${id}-0`} onBet={(p) => props.onBet('back', p)} onHover={() => undefined} /> : null}
          <div className={`flex h-9 w-14 flex-col items-center justify-center rounded border text-xs ${ltpBorder(percent)}`} data-testid={`grid-ltp-${id}`}>
            <span>{runner.lastPriceTraded ?? ''}</span>
            {runner.lastPriceTraded ? <span className={`text-[10px] ${percentClass(percent)}`}>{percent}%</span> : null}
          </div>
          {lays.map((level, i) => (
            <GridPriceCell key={`l${i}`} level={level} side="lay" best={i === 0} testId={`grid-lay-${id}-${i}`}
              onBet={(price) => props.onBet('lay', price)} onHover={(price) => props.onHover('lay', price)} />
          ))}
          {lays.length === 0 ? <GridPriceCell level={undefined} side="lay" best testId={`grid-lay-${id}-0`} onBet={(p) => props.onBet('lay', p)} onHover={() => undefined} /> : null}
        </div>
        {mode ? (
          active ? (
            <>
              <span className="flex w-20 items-center gap-1">
                <input
                  data-testid={`grid-odds-${id}`}
                  className="w-14 rounded border border-[var(--qx-line-ctl)] bg-[var(--qx-s1)] px-1 text-right text-xs"
                  value={entry?.price ?? ''}
                  onClick={(e) => e.stopPropagation()}
                  onChange={(e) => props.onEntry(e.target.value)}
                />
                <span
                  data-testid={`grid-match-${id}`}
                  className="inline-block h-2 w-2 rounded-full"
                  style={{ background: entry ? matchColour(mode, decimalOf(entry), referencePrice(runner, mode)) : 'transparent' }}
                />
              </span>
              <span data-testid={`grid-stake-${id}`} className="w-16 text-right text-xs">{stake ?? ''}</span>
              <span data-testid={`grid-whatif-${id}`} className={`w-16 text-right text-xs ${pnlClass(whatIf ?? 0)}`}>{whatIf === undefined ? '' : money(whatIf)}</span>
            </>
          ) : (
            <span className={`ml-auto w-16 text-right text-xs ${pnlClass(whatIf ?? 0)}`}>{whatIf === undefined ? '' : money(whatIf)}</span>
          )
        ) : (
          <>
            <div className="flex w-12 flex-col items-end text-xs">
              <span style={{ color: womBack > womLay ? '#3b82f6' : '#ef4444' }}>{Math.round(Math.max(womBack, womLay) * 100)}%</span>
              <div className="h-0.5 w-full" style={{ background: `linear-gradient(to right, #3b82f6 ${womBack * 100}%, #ef4444 ${womBack * 100}%)` }} />
            </div>
            <span className="w-16 text-right text-xs">
              {new Intl.NumberFormat('en-GB', { notation: 'compact', maximumFractionDigits: 1 }).format(Number(runner.sum?.traded) || 0)}
            </span>
          </>
        )}
      </div>
      {detailsOpen ? (
        <div className="mt-1 flex flex-wrap gap-3 text-[11px] text-[var(--qx-t3)]">
          {details.map(([label, value]) => <span key={label}>{label}: {value}</span>)}
        </div>
      ) : null}
    </div>
  );
}
