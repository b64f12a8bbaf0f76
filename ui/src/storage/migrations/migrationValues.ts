import { isPlainObject, type Tree } from '../settings/mergeOverDefaults';
import { getPath, setPath } from '../settings/settingsPath';

export const MIGRATION_STORAGE_KEYS = [
  'settings', 'lastUsedRunnerControls', 'marketDefinitionsByMarket', 'runnerControlOverridesByMarket',
] as const;

export type MigrationKey = (typeof MIGRATION_STORAGE_KEYS)[number];
export type MigrationValues = Readonly<Record<MigrationKey, unknown>>;

export interface SettingsMigration {
  readonly id: string;
  readonly description: string;
  /** The keys it rewrites, as new values; the values it is given are never changed in place. */
  readonly migrate: (values: MigrationValues) => Partial<Record<MigrationKey, unknown>>;
}

export const asTree = (value: unknown): Tree => (isPlainObject(value) ? value : {});

/** The tree with the path set, or the tree itself when it already holds that value. */
export function setWhenDifferent(tree: unknown, path: string, value: unknown): Tree | null {
  if (isPlainObject(tree) && Object.is(getPath(tree, path), value)) return null;
  return setPath(asTree(tree), path, value);
}
