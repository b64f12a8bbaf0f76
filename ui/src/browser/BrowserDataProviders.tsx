import type { ReactNode } from 'react';
import { LivescoresProvider } from './livescores/LivescoresProvider';
import { GlobalSearchProvider } from './navigation/GlobalSearchProvider';
import { NavigationProvider } from './navigation/NavigationProvider';
import { ProviderStack } from './navigation/ProviderStack';

const PROVIDERS = [LivescoresProvider, NavigationProvider, GlobalSearchProvider];

/** The market browser's data of every window: search text, navigation tree, live scores. */
export function BrowserDataProviders({ children }: { children: ReactNode }) {
  return <ProviderStack providers={PROVIDERS}>{children}</ProviderStack>;
}
