import { ScrollToLadderProvider } from '../../market-windows/ladder';
import { LadderView } from '../../market-windows/runner-panel';
import { useServices } from '../providers/Services';

/** The test build's strip of runner panels over the window's current market. */
export default function LadderStripPreview() {
  const { betService } = useServices();
  return (
    <main data-testid="ladder-strip" className="h-full bg-black p-1">
      <ScrollToLadderProvider>
        <LadderView betService={betService} />
      </ScrollToLadderProvider>
    </main>
  );
}
