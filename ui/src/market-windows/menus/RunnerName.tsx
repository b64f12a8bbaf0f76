import type { HTMLAttributes } from 'react';
import { useMarketSelector, type RunnerState } from '../../market-data';
import { getThemeMenuStyles, type ThemeTokens } from '../../palette';
import { currentWindowLabel } from '../../shell';
import { isMainWindowLabel } from '../windowLabels';
import { openSingleLadderWindow } from '../windowOpeners';
import { ClothBadge } from './ClothBadge';
import { MenuItem } from './MenuItem';
import { PopoverMenu } from './PopoverMenu';
import { RunnerMenuLine } from './RunnerMenuLine';
import { namedRunners, runnerKey, runnerLine } from './runnerOptions';

export interface RunnerNameProps {
  readonly runnerName?: string;
  readonly onReplaceRunner?: (currentSelectionId: string, runner: RunnerState) => void;
  readonly currentSelectionId: string;
  readonly dragHandleProps?: HTMLAttributes<HTMLElement>;
  readonly theme?: ThemeTokens;
}

const NO_RUNNERS: readonly RunnerState[] = [];
const sameRunners = (a: readonly RunnerState[], b: readonly RunnerState[]) =>
  a.length === b.length &&
  a.every((runner, i) => {
    const other = b[i]!;
    return runner.selectionId === other.selectionId && runner.runnerName === other.runnerName && runner.lastPriceTraded === other.lastPriceTraded;
  });

/** A ladder header's runner name; a click opens the runner switcher. */
export function RunnerName({ runnerName, onReplaceRunner, currentSelectionId, dragHandleProps, theme }: RunnerNameProps) {
  const runners = useMarketSelector((value) => value?.currentMarket?.runners ?? NO_RUNNERS, sameRunners);
  const market = useMarketSelector((value) => value?.currentMarket ?? null, (a, b) => a?.marketId === b?.marketId);
  const current = runners.find((runner) => String(runner.selectionId) === currentSelectionId);
  const line = runnerLine(current ?? { runnerName, selectionId: currentSelectionId });
  const main = isMainWindowLabel(currentWindowLabel());
  const surface = theme ? getThemeMenuStyles(theme) : undefined;

  const pick = (runner: RunnerState, close: () => void) => {
    close();
    if (runnerKey(runner) === currentSelectionId) return;
    if (onReplaceRunner) onReplaceRunner(currentSelectionId, runner);
    else if (market) void openSingleLadderWindow({ market, runner });
  };

  return (
    <PopoverMenu
      menuWidth={240}
      menuTestId="runner-name-menu"
      testId="runner-name"
      surface={surface}
      dark={!surface}
      triggerClassName={`flex min-w-0 flex-1 items-center gap-1 truncate text-left text-xs font-semibold ${main ? 'cursor-grab text-white' : 'hover:opacity-80'}`}
      trigger={
        <span {...dragHandleProps} className="flex min-w-0 items-center gap-1">
          <ClothBadge clothNumber={line.clothNumber} colorsFilename={line.silks} />
          <span className="truncate">{line.name || runnerName}</span>
        </span>
      }
    >
      {({ close }) =>
        namedRunners(runners).map((runner) => (
          <MenuItem
            key={runnerKey(runner)}
            testId={`runner-name-option-${runnerKey(runner)}`}
            active={runnerKey(runner) === currentSelectionId}
            onClick={() => pick(runner, close)}
          >
            <RunnerMenuLine runner={runner} />
          </MenuItem>
        ))
      }
    </PopoverMenu>
  );
}
