import { MIGRATION_STORAGE_KEYS, type MigrationKey, type MigrationValues, type SettingsMigration } from './migrationValues';
import { SETTINGS_MIGRATIONS } from './settingsMigrations';

export const APPLIED_MIGRATIONS_KEY = 'appliedSettingsMigrations';
export const LAST_MIGRATED_VERSION_KEY = 'lastMigratedAppVersion';

export interface MigrationStorage {
  readonly local: () => Storage;
  readonly writeStorage: (key: string, value: unknown) => Promise<void>;
}

function readJson(storage: Storage, key: string): unknown {
  try {
    const text = storage.getItem(key);
    return text === null ? null : (JSON.parse(text) as unknown);
  } catch {
    return null;
  }
}

const readValues = (storage: Storage): MigrationValues =>
  Object.fromEntries(MIGRATION_STORAGE_KEYS.map((key) => [key, readJson(storage, key)])) as MigrationValues;

const isMigrationKey = (key: string): key is MigrationKey => (MIGRATION_STORAGE_KEYS as readonly string[]).includes(key);

/**
 * Applies each migration not yet applied, in order. A migration that fails stays pending and
 * runs again at the next start, so the version is recorded only once nothing is pending.
 */
export async function runSettingsMigrations(
  store: MigrationStorage,
  version: string | null,
  migrations: readonly SettingsMigration[] = SETTINGS_MIGRATIONS,
): Promise<boolean> {
  try {
    const storage = store.local();
    if (version !== null && storage.getItem(LAST_MIGRATED_VERSION_KEY) === version) return false;
    const stored = readJson(storage, APPLIED_MIGRATIONS_KEY);
    const applied = Array.isArray(stored) ? stored.filter((id): id is string => typeof id === 'string') : [];
    let wrote = false;
    let pending = false;
    for (const migration of migrations) {
      if (applied.includes(migration.id)) continue;
      try {
        const changes = migration.migrate(readValues(storage));
        for (const [key, value] of Object.entries(changes)) {
          if (!isMigrationKey(key)) continue;
          await store.writeStorage(key, value).catch(() => undefined);
          wrote = true;
        }
        applied.push(migration.id);
      } catch (error) {
        pending = true;
        console.warn(`[settingsMigrations] failed to apply ${migration.id}`, error);
      }
    }
    await store.writeStorage(APPLIED_MIGRATIONS_KEY, applied);
    if (version !== null && !pending) await store.writeStorage(LAST_MIGRATED_VERSION_KEY, version);
    return wrote;
  } catch (error) {
    console.warn('[settingsMigrations] runner crashed', error);
    return false;
  }
}
