import { isTennis, isTwoWayMarket, perMarketKey, readStorage } from '../storage';
import { emit } from '../shell';
import { buildMarketWindowTitle } from '../utils/markets';
import { getMarketPreset, matchPresetRunners, type MarketPresets } from './marketPresets';
import { eventIdOf, eventNameOf, eventTypeIdOf, marketIdOf, marketNameOf, marketTypeOf, type WindowMarket } from './marketShape';
import { openWindow as defaultOpenWindow, type OpenWindowOptions } from './openWindow';
import { isSortInWindowOff, parseWindowSize } from './windowGeometry';
import { marketChartsLabel, marketViewLabel, matrixLabel, singleLadderLabel } from './windowLabels';
import { bridgeWindowShell, type WindowHandle, type WindowShell } from './windowShell';
import { windowSettings, type WindowSettings } from './windowSettings';
import {
  CHARTS_WINDOW_WIDTH, dynamicMarketWindowWidth, fixedMarketWindowWidth, MATRIX_WINDOW_WIDTH, UNDOCKED_LADDER_EXTRA, widthRow,
} from './windowWidths';

const DEFAULT_MAX_LADDERS = 3;

export interface OpenerDeps {
  readonly openWindow: (label: string, options: OpenWindowOptions) => Promise<WindowHandle | undefined>;
  readonly shell: WindowShell;
  readonly readStored: (key: string) => unknown;
  readonly settings: (base?: unknown) => WindowSettings;
  readonly emit: (event: string, payload: unknown) => Promise<void>;
}

const baseTitle = (market: WindowMarket) =>
  [eventNameOf(market), marketNameOf(market)].filter(Boolean).join(' - ') || `Market ${marketIdOf(market)}`;

/** How many ladders a market window opens with: the preset, else the stored order, else the setting. */
export function ladderCountFor(market: WindowMarket, settings: WindowSettings, storedOrder: unknown): number {
  const runners = market.runners ?? [];
  const max = Number(settings.marketGlobal.maxLaddersOpen) || DEFAULT_MAX_LADDERS;
  const preset = getMarketPreset(settings.marketPresets as MarketPresets, eventTypeIdOf(market), marketTypeOf(market));
  let count = max;
  if (preset?.runners?.length) count = matchPresetRunners(preset.runners, runners).length;
  else if (Array.isArray(storedOrder)) {
    const ids = new Set(runners.map((runner) => String(runner.selectionId)));
    count = market.runners ? storedOrder.filter((id) => ids.has(String(id))).length : storedOrder.length;
  }
  if (runners.length) count = Math.min(count, runners.length);
  return Math.max(count, 1);
}

export function marketViewWidth(market: WindowMarket, settings: WindowSettings, storedOrder: unknown, storedLadderWidth: unknown): number {
  const { marketGlobal } = settings;
  const panels = {
    runnerCount: ladderCountFor(market, settings, storedOrder),
    helperPanel: marketGlobal.openMarketHelperOnOpen === true,
    matrixPanel: marketGlobal.openMatrixOnOpen === true && isTennis(eventTypeIdOf(market))
      ? { width: Number(marketGlobal.matrixPanelWidth) }
      : null,
  };
  if (marketGlobal.dynamicLadderWidth === true) {
    const stored = Number(storedLadderWidth);
    const perLadder = Number.isFinite(stored) && stored > 0 ? stored : widthRow(marketGlobal.ladderRowWidth).inner + UNDOCKED_LADDER_EXTRA;
    return dynamicMarketWindowWidth(perLadder, panels);
  }
  return fixedMarketWindowWidth(marketGlobal.ladderRowWidth, panels);
}

const queryOf = (entries: ReadonlyArray<readonly [string, string | number | null | undefined]>) =>
  entries
    .filter(([, value]) => value !== undefined && value !== null && value !== '')
    .map(([key, value]) => `${encodeURIComponent(key)}=${encodeURIComponent(String(value))}`)
    .join('&');

export function createWindowOpeners(deps: OpenerDeps) {
  async function focusMarketViewWindow(market: WindowMarket | null | undefined): Promise<boolean> {
    const id = marketIdOf(market);
    if (!id) return false;
    const label = marketViewLabel(id);
    const labels = await deps.shell.labels().catch(() => [] as readonly string[]);
    if (!labels.includes(label)) return false;
    await deps.shell.focus(label).catch(() => undefined);
    return true;
  }

  function openMarketViewWindow({ settings, market }: { settings?: unknown; market: WindowMarket }) {
    const merged = deps.settings(settings);
    const id = marketIdOf(market);
    const width = marketViewWidth(
      market, merged, deps.readStored(perMarketKey(id)), deps.readStored('marketDynamicLadderRunnerWidth'),
    );
    return deps.openWindow(marketViewLabel(id), {
      title: buildMarketWindowTitle(market, baseTitle(market)),
      width,
      sortInWindowOnOpen: merged.global.sortInWindowOnOpen !== false,
      alwaysOnTop: merged.global.alwaysOnTopOnOpen === true,
    });
  }

  async function openMarketChartsWindow({ settings, market, selectionId, chartTime }: {
    settings?: unknown; market: WindowMarket; selectionId?: string | number | null; chartTime?: string | number | null;
  }) {
    const merged = deps.settings(settings);
    const id = marketIdOf(market);
    const label = marketChartsLabel(id);
    const labels = await deps.shell.labels().catch(() => [] as readonly string[]);
    if (labels.includes(label)) {
      await deps.shell.focus(label).catch(() => undefined);
      if (selectionId !== undefined && selectionId !== null) {
        await deps.emit('charts-set-runner', { marketId: id, selectionId: String(selectionId), time: chartTime ?? null })
          .catch((error: unknown) => console.error('Error asking the charts window for a runner:', error));
      }
      return deps.shell.handle(label);
    }
    const size = isSortInWindowOff(merged.global) ? parseWindowSize(deps.readStored('marketChartsWindowSize')) : undefined;
    const query = queryOf([['runner', selectionId], ['time', chartTime]]);
    return deps.openWindow(label, {
      url: `index.html/#/marketCharts${query ? `?${query}` : ''}`,
      title: buildMarketWindowTitle(market, `${baseTitle(market)} - Charts`),
      width: size?.width ?? CHARTS_WINDOW_WIDTH,
      height: size?.height,
      sortInWindowOnOpen: merged.global.sortInWindowOnOpen !== false,
    });
  }

  async function openMatrixWindow({ settings, market }: { settings?: unknown; market: WindowMarket }) {
    const id = marketIdOf(market);
    const eventId = eventIdOf(market);
    if (!id || !eventId) return undefined;
    const label = matrixLabel(id);
    const labels = await deps.shell.labels().catch(() => [] as readonly string[]);
    if (labels.includes(label)) {
      await deps.shell.focus(label).catch(() => undefined);
      return deps.shell.handle(label);
    }
    const runners = [...(market.runners ?? [])].sort((a, b) => (a.sortPriority ?? 0) - (b.sortPriority ?? 0));
    const [first, second] = runners;
    const query = queryOf([
      ['market', id], ['event', eventId], ['mo', isTwoWayMarket(market) ? '1' : '0'], ['comp', market.competition?.name],
      ['r1id', first?.selectionId], ['r1name', first?.runnerName], ['r2id', second?.selectionId], ['r2name', second?.runnerName],
    ]);
    return deps.openWindow(label, {
      url: `index.html/#/matrix?${query}`,
      title: `${eventNameOf(market) || `Market ${id}`} - Matrix`,
      width: MATRIX_WINDOW_WIDTH,
      sortInWindowOnOpen: deps.settings(settings).global.sortInWindowOnOpen !== false,
    });
  }

  function openSingleLadderWindow({ settings, market, runner }: {
    settings?: unknown; market: WindowMarket; runner: { selectionId: number | string; runnerName?: string | null };
  }) {
    const merged = deps.settings(settings);
    const name = [eventNameOf(market), marketNameOf(market), runner.runnerName ?? ''].filter(Boolean).join(' - ');
    return deps.openWindow(singleLadderLabel(marketIdOf(market), runner.selectionId), {
      title: buildMarketWindowTitle(market, name),
      width: widthRow(merged.marketGlobal.ladderRowWidth).window,
      sortInWindowOnOpen: merged.global.sortInWindowOnOpen !== false,
    });
  }

  return { focusMarketViewWindow, openMarketViewWindow, openMarketChartsWindow, openMatrixWindow, openSingleLadderWindow };
}

export const {
  focusMarketViewWindow, openMarketViewWindow, openMarketChartsWindow, openMatrixWindow, openSingleLadderWindow,
} = createWindowOpeners({
  openWindow: defaultOpenWindow,
  shell: bridgeWindowShell,
  readStored: (key) => readStorage<unknown>(key, null),
  settings: windowSettings,
  emit,
});
