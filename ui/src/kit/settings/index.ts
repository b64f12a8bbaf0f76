// The controls the settings screens and the market windows' settings share.
import './settings.css';
export { KeyCapture } from './KeyCapture';
export type { KeyCaptureProps } from './KeyCapture';
export { RangeSlider, rangeFill } from './RangeSlider';
export type { RangeSliderProps } from './RangeSlider';
export { SettingRow } from './SettingRow';
export type { SettingRowProps } from './SettingRow';
export { SettingSelect } from './SettingSelect';
export type { SelectOption, SettingSelectProps } from './SettingSelect';
export { SettingSwitch } from './SettingSwitch';
export type { SettingSwitchProps } from './SettingSwitch';
export { SwitchRow } from './SwitchRow';
export type { SwitchRowProps } from './SwitchRow';
export { NARROW_SETTINGS_WIDTH, useViewportWidth } from './viewportWidth';
