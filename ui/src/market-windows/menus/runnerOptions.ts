import { getClothNumber, getSilksUrl, hasRunnerName, stripClothNumber, type RacingRunner } from './silks';

export interface RunnerOption extends RacingRunner {
  readonly id?: string | number;
  readonly selectionId?: string | number;
  readonly runnerName?: string;
  readonly lastPriceTraded?: number;
}

export const runnerKey = (runner: RunnerOption) => String(runner.selectionId ?? runner.id ?? '');

/** What a runner's menu line shows: cloth number, silks, the name without its number, last price. */
export function runnerLine(runner: RunnerOption) {
  const clothNumber = getClothNumber(runner);
  return {
    key: runnerKey(runner),
    clothNumber,
    silks: getSilksUrl(runner),
    name: stripClothNumber(runner.runnerName, clothNumber),
    lastPriceTraded: runner.lastPriceTraded,
  };
}

export const namedRunners = <T extends RunnerOption>(runners: readonly T[]): T[] => runners.filter(hasRunnerName);
