import './tokens.css';
import './kit.css';
import './globals.css';

export { Button } from './Button';
export type { ButtonSize, ButtonTone, IconComponent } from './Button';
export { Chip, PnlChip } from './Chip';
export type { PnlChipProps } from './Chip';
export { ModalOverlay } from './ModalOverlay';
export type { ModalOverlayProps } from './ModalOverlay';
export { ModalSheet } from './ModalSheet';
export type { ModalSheetProps } from './ModalSheet';
export { ConfirmModal } from './ConfirmModal';
export type { ConfirmModalProps } from './ConfirmModal';
export { Tooltip } from './Tooltip';
export type { TooltipDirection, TooltipProps } from './Tooltip';
export { CHECKBOX_CLASS, CheckboxRow } from './CheckboxRow';
export type { CheckboxRowProps } from './CheckboxRow';
export { LabelledInput } from './LabelledInput';
export type { LabelledInputProps } from './LabelledInput';
export { CountryFlag } from './CountryFlag';
export type { CountryFlagProps } from './CountryFlag';
export { ListboxStandIn, useOpenIfPressedEarly } from './ListboxStandIn';
export type { ListboxStandInProps } from './ListboxStandIn';
export { CopyChip } from './CopyChip';
export type { CopyChipProps } from './CopyChip';
export { expandWindowToMonitor } from './expandWindowToMonitor';
export { ModalProvider, useModal } from './modal/ModalContext';
export type { ModalValue, OpenModalOptions } from './modal/ModalContext';
export { ModalHost } from './modal/ModalHost';
export { LoadingProvider, useLoading } from './loading/LoadingContext';
export type { LoadingState, LoadingValue } from './loading/LoadingContext';
export { LoadingOverlay } from './loading/LoadingOverlay';
export { ToastHost } from './ToastHost';
export {
  KeyCapture, NARROW_SETTINGS_WIDTH, RangeSlider, rangeFill, SettingRow, SettingSelect, SettingSwitch, SwitchRow, useViewportWidth,
} from './settings';
export type {
  KeyCaptureProps, RangeSliderProps, SelectOption, SettingRowProps, SettingSelectProps, SettingSwitchProps, SwitchRowProps,
} from './settings';
