import { MAIN_MIN_HEIGHT, MAIN_MIN_WIDTH } from './geometryRecorder';
import type { SizeStore } from './sizeStore';
import type { WindowControl } from './windowControl';

export type BootLog = (event: string, detail: string) => void;

/** A start-up step owned by another feature (storage repair, hydration, migrations). */
export interface BootStep {
  readonly name: string;
  run(context: { label: string; version: string | null }): unknown;
}

export interface BootDeps {
  readonly label: string;
  readonly window: WindowControl;
  readonly sizes: SizeStore;
  readonly log: BootLog;
  readonly languageReady: Promise<unknown>;
  readonly installGeometryRecorder: () => Promise<void>;
  /** Run in order after the geometry recorder, each guarded alone. */
  readonly storageSteps: readonly BootStep[];
  /** Main window only, after the version is read, each guarded alone. */
  readonly migrationSteps: readonly BootStep[];
  readonly getVersion: () => Promise<string>;
  readonly launchIsRecovery: () => Promise<boolean>;
  readonly render: () => void;
  readonly afterPaint: (report: () => void) => void;
  readonly rootChildCount: () => number | null;
  readonly languageWaitMs?: number;
  /** The page's clock (ms since its navigation began); when given, the paint line carries the times. */
  readonly now?: () => number;
}

async function guarded(text: string, step: () => unknown): Promise<void> {
  try {
    await step();
  } catch (error) {
    console.error(text, error);
  }
}

function isSavedSize(value: unknown): value is { width: number; height: number } {
  const size = value as { width?: unknown; height?: unknown } | null;
  return (
    typeof size?.width === 'number' && typeof size.height === 'number' &&
    Number.isFinite(size.width) && Number.isFinite(size.height) && size.width > 0 && size.height > 0
  );
}

/** Gives the main window its saved size; answers the size as the boot line writes it, or "none". */
export async function restoreMainSize(deps: Pick<BootDeps, 'sizes' | 'window'>): Promise<string> {
  let savedSize = 'none';
  await guarded('restore main window size failed', async () => {
    const saved = await deps.sizes.read('mainWindowSize');
    if (!isSavedSize(saved)) return;
    savedSize = `${Math.round(saved.width)}x${Math.round(saved.height)}`;
    await deps.window.setLogicalSize({
      width: Math.max(saved.width, MAIN_MIN_WIDTH),
      height: Math.max(saved.height, MAIN_MIN_HEIGHT),
    });
  });
  return savedSize;
}

function renderRoot(deps: BootDeps, isMain: boolean): void {
  const renderAt = deps.now?.();
  deps.render();
  const committedAt = deps.now?.();
  if (!isMain) return;
  deps.afterPaint(() => {
    const root = `root=${deps.rootChildCount() ?? '?'}`;
    const paintedAt = deps.now?.();
    const times = renderAt === undefined || committedAt === undefined || paintedAt === undefined
      ? ''
      : ` render=${Math.round(renderAt)} commit=${Math.round(committedAt)} painted=${Math.round(paintedAt)}`;
    deps.log('app-painted', root + times);
  });
}

async function steps(deps: BootDeps): Promise<void> {
  const isMain = deps.label === 'main';
  // Neither read depends on a step, so they cross the bridge while the window is sized and shown.
  const versionRead = isMain
    ? deps.getVersion().catch(() => {
        console.warn('getCurrentVersion failed, falling back to per-id migration tracking');
        return null;
      })
    : null;
  const recoveryRead = isMain ? deps.launchIsRecovery().catch(() => false) : null;
  const savedSize = isMain ? await restoreMainSize(deps) : 'none';
  await guarded('show window failed', () => deps.window.show());
  if (isMain) deps.log('boot-shown', `savedSize=${savedSize}`);
  await guarded('install geometry recorder failed', deps.installGeometryRecorder);
  for (const step of deps.storageSteps) await guarded(`${step.name} failed`, () => step.run({ label: deps.label, version: null }));
  if (versionRead) {
    const version = await versionRead;
    for (const step of deps.migrationSteps) await guarded(`${step.name} failed`, () => step.run({ label: deps.label, version }));
  }
  await Promise.race([
    deps.languageReady.catch(() => undefined),
    new Promise((resolve) => setTimeout(resolve, deps.languageWaitMs ?? 1500)),
  ]);
  if (recoveryRead) {
    window.__QX_LAUNCH_IS_RECOVERY__ = await recoveryRead;
    deps.log('boot-render', 'via=bootstrap');
  }
  renderRoot(deps, isMain);
}

/** Shows the window and renders the root whatever fails on the way. */
export async function bootstrapApp(deps: BootDeps): Promise<void> {
  const isMain = deps.label === 'main';
  try {
    await steps(deps);
  } catch (error) {
    console.error('Application bootstrap failed', error);
    await guarded('fallback show failed', () => deps.window.show());
    if (isMain) deps.log('boot-render', 'via=bootstrap-failed');
    renderRoot(deps, isMain);
  }
}
