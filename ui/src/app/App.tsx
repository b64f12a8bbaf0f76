import { useAppVersion } from './useAppVersion';

export function App() {
  const version = useAppVersion();
  return (
    <div data-testid="app-root" className="flex h-screen select-none flex-col bg-stone-600 text-stone-100">
      {/* The window has no system title bar. */}
      <div className="h-[30px] shrink-0 bg-stone-700" />
      <main className="flex flex-1 flex-col items-center justify-center gap-2">
        <h1 className="text-5xl font-semibold tracking-wide">Kelvarin</h1>
        {version.state === 'failed' ? (
          <p data-testid="app-version-error" className="text-sm text-red-300">
            {version.error}
          </p>
        ) : (
          <p data-testid="app-version" className="h-5 text-sm text-stone-300">
            {version.state === 'ready' ? version.version : ''}
          </p>
        )}
      </main>
    </div>
  );
}
