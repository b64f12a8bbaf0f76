import type { ReactNode } from 'react';
import { LivescoresProvider } from './livescores/LivescoresProvider';
import { LogosProvider } from './logos/LogosProvider';
import { GlobalSearchProvider } from './navigation/GlobalSearchProvider';
import { NavigationProvider } from './navigation/NavigationProvider';
import { ProviderStack } from './navigation/ProviderStack';
import { RadarProvider } from './radar/RadarProvider';

const PROVIDERS = [RadarProvider, LogosProvider, LivescoresProvider, NavigationProvider, GlobalSearchProvider];

/** The market browser's data of every window: search text, navigation tree, live scores, logos
 * and the live-data mapping. */
export function BrowserDataProviders({ children }: { children: ReactNode }) {
  return <ProviderStack providers={PROVIDERS}>{children}</ProviderStack>;
}
