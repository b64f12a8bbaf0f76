export function Radar() {
  return (
    <div data-testid="radar-root" className="flex h-screen items-center justify-center bg-stone-600 text-stone-200">
      <p className="text-lg">Match statistics</p>
    </div>
  );
}
