import { isPlainObject, type Tree } from '../settings/mergeOverDefaults';
import { foldCustomColours } from './foldCustomColours';
import { asTree, setWhenDifferent, type SettingsMigration } from './migrationValues';

const RETIRED_PERSISTENCE = 'market_on_close';

const forcing = (path: string, value: unknown) => (values: { settings: unknown }) => {
  const settings = setWhenDifferent(values.settings, path, value);
  return settings ? { settings } : {};
};

function withoutRetiredPersistence(entry: unknown): unknown {
  return isPlainObject(entry) && entry.persistenceType === RETIRED_PERSISTENCE ? { ...entry, persistenceType: 'lapse' } : entry;
}

function mapWithoutRetiredPersistence(map: unknown): Tree | null {
  if (!isPlainObject(map)) return null;
  let changed = false;
  const next = Object.fromEntries(
    Object.entries(map).map(([key, entry]) => {
      const fixed = withoutRetiredPersistence(entry);
      changed ||= fixed !== entry;
      return [key, fixed];
    }),
  );
  return changed ? next : null;
}

/** Run once each, in this order; an id is never reused. */
export const SETTINGS_MIGRATIONS: readonly SettingsMigration[] = [
  {
    id: '2026-05-force-net-off',
    description: 'The switch that turned the net column off is gone, so it starts off.',
    migrate: forcing('marketGlobal.netDefaultOn', false),
  },
  {
    id: '2026-06-chart-open-runner-control',
    description: 'Opening the runner chart by default became a runner control.',
    migrate: ({ settings, lastUsedRunnerControls }) => {
      const market = asTree(asTree(settings).marketGlobal);
      if (!Object.hasOwn(market, 'openRunnerChartByDefault')) return {};
      const { openRunnerChartByDefault, ...rest } = market;
      const changes: Record<string, unknown> = { settings: { ...asTree(settings), marketGlobal: rest } };
      const controls = asTree(lastUsedRunnerControls);
      if (openRunnerChartByDefault === true && typeof controls.chartOpen !== 'boolean') {
        changes.lastUsedRunnerControls = { ...controls, chartOpen: true };
      }
      return changes;
    },
  },
  {
    id: '2026-09-retire-hide-default-stakes',
    description: 'Hiding the default stakes on the ladder is no longer offered.',
    migrate: forcing('marketGlobal.hideDefaultStakesOnLadder', false),
  },
  {
    id: '2026-09-force-canvas-ladder',
    description: 'The canvas ladder is the only ladder.',
    migrate: forcing('marketGlobal.newLadder', true),
  },
  {
    id: '2026-09-fold-custom-colours-into-skin',
    description: 'The one-colour back and lay overrides became part of the ladder skin of the active look.',
    migrate: ({ settings }) => {
      const folded = foldCustomColours(settings);
      return folded === undefined ? {} : { settings: folded };
    },
  },
  {
    id: '2026-09-retire-market-on-close',
    description: 'The exchange no longer takes "market on close" persistence; such stored choices become "lapse".',
    migrate: (values) => {
      const changes: Record<string, unknown> = {};
      const market = asTree(asTree(values.settings).marketGlobal);
      if (market.defaultPersistenceType === RETIRED_PERSISTENCE) {
        changes.settings = setWhenDifferent(values.settings, 'marketGlobal.defaultPersistenceType', 'lapse');
      }
      const controls = withoutRetiredPersistence(values.lastUsedRunnerControls);
      if (controls !== values.lastUsedRunnerControls) changes.lastUsedRunnerControls = controls;
      for (const key of ['marketDefinitionsByMarket', 'runnerControlOverridesByMarket'] as const) {
        const map = mapWithoutRetiredPersistence(values[key]);
        if (map) changes[key] = map;
      }
      return changes;
    },
  },
];
