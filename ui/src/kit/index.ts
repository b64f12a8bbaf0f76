import './tokens.css';
import './kit.css';

export { Button } from './Button';
export type { ButtonSize, ButtonTone, IconComponent } from './Button';
export { Chip, PnlChip } from './Chip';
export type { PnlChipProps } from './Chip';
export { ModalOverlay } from './ModalOverlay';
export type { ModalOverlayProps } from './ModalOverlay';
export { ModalSheet } from './ModalSheet';
export type { ModalSheetProps } from './ModalSheet';
