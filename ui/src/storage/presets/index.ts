export {
  DEFAULT_FAVOURITE_MARKET_TYPES, formatMarketTypeLabel, movedRunner, presetOf, toggledFavouriteMarketType, withoutPreset,
  withPresetRunners,
} from './marketPresets';
export type { MarketPreset, PresetRunner, PresetsBySport } from './marketPresets';
export { getNavIcon } from './navIcons';
export type { NavIcon } from './navIcons';
export { FavouriteMarketTypesContext, FavouriteMarketTypesProvider, useFavouriteMarketTypes } from './FavouriteMarketTypes';
export type { FavouriteMarketTypesValue } from './FavouriteMarketTypes';
export { useMarketPresets } from './useMarketPresets';
export type { MarketPresetsValue } from './useMarketPresets';
