export {
  blendHex, contrastRatio, contrastTextClass, contrastTextColor, parseColorAlpha, parseColorRgb, relativeLuminance, softenHex,
  toHexByte,
} from './colour';
export { createLocationService } from './locationService';
export type { LocationOptions, LocationService, StakeParts } from './locationService';
