import { BsGrid3X3Gap } from 'react-icons/bs';

export type MarketView = 'ladder' | 'grid';

const OPTIONS: readonly { value: MarketView; title: string; testId: string; turn: boolean }[] = [
  { value: 'ladder', title: 'Ladder view', testId: 'ladder-view', turn: true },
  { value: 'grid', title: 'Grid view — Stop Loss / Tick Offset / Fill Kill triggers are disabled here', testId: 'grid-view', turn: false },
];

/** The switch between the price ladders and the grid. */
export function MarketViewSelect({ marketView, setMarketView }: { marketView: MarketView; setMarketView: (view: MarketView) => void }) {
  return (
    <div role="radiogroup" aria-label="Market View" className="flex gap-1">
      <span className="sr-only">Market View</span>
      {OPTIONS.map((option) => (
        <button
          key={option.value}
          type="button"
          role="radio"
          aria-checked={marketView === option.value}
          data-testid={option.testId}
          title={option.title}
          className="rounded bg-primary-900 p-1"
          onClick={() => setMarketView(option.value)}
        >
          <BsGrid3X3Gap className={`${option.turn ? 'rotate-90' : ''} ${marketView === option.value ? 'text-green-500' : 'text-secondary-300'}`} />
        </button>
      ))}
    </div>
  );
}
