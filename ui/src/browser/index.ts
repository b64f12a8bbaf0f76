// The market browser's data: navigation tree and search, live scores, logos, live-data mapping.
export { BrowserDataProviders } from './BrowserDataProviders';
export { GlobalSearchProvider, useGlobalSearch } from './navigation/GlobalSearchProvider';
export type { GlobalSearchValue } from './navigation/GlobalSearchProvider';
export { NavigationProvider, NavigationStateProvider, useEventsNavigation } from './navigation/NavigationProvider';
export type { NavigationValue } from './navigation/NavigationProvider';
export type { NavigationEvent, NavigationNode } from './navigation/navigationNode';
export { ProviderStack } from './navigation/ProviderStack';
export { searchEvents } from './navigation/searchEvents';
export {
  collectEventIds, filterTreeNodes, findNode, findNodesWithPath, findParentNode, findParentWithTop,
} from './navigation/treeHelpers';
export { createLiveScoresClient } from './livescores/liveScoresClient';
export type { LiveScoresClient } from './livescores/liveScoresClient';
export { liveScoreInputs } from './livescores/liveScoreInputs';
export type { LiveScoreInputs } from './livescores/liveScoreInputs';
export { LivescoresProvider, useEventLivescore, useLivescores } from './livescores/LivescoresProvider';
export type { LivescoresValue } from './livescores/LivescoresProvider';
export { LIVE_SOURCE_EXCHANGE } from './livescores/liveScoreTypes';
export type { LiveScoreEntry, LiveScoreMap } from './livescores/liveScoreTypes';
export { LogosProvider } from './logos/LogosProvider';
export { LogosContext, useTeamLogos } from './logos/useTeamLogos';
export type { TeamLogos } from './logos/useTeamLogos';
export { RadarProvider, useRadar } from './radar/RadarProvider';
export type { RadarValue } from './radar/RadarProvider';
export type { RadarEntry, RadarMapping } from './radar/radarMapping';
export { lookUpTeamLogos } from './logos/windowLogoCache';
export type { LogoRecord } from './logos/logoCache';
export { HomeBrowser, HomeDataProviders } from './home';
