import { SportView } from './lists/SportView';
import { HomeToolbar } from './toolbar/HomeToolbar';

/** The home market browser: the toolbar and, inside it, the selected sport's view. */
export function HomeBrowser() {
  return (
    <div data-testid="home-page" className="flex h-full flex-col pt-1">
      <div data-testid="onboarding-market-anchor" className="flex min-h-0 flex-1 flex-col">
        <HomeToolbar>{(filters) => <SportView filters={filters} />}</HomeToolbar>
      </div>
    </div>
  );
}
