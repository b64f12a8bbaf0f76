export const SIDE_BACK = 'back';
export const SIDE_LAY = 'lay';

export const isBackSide = (side: unknown): boolean => String(side).toLowerCase() === SIDE_BACK;
export const isLaySide = (side: unknown): boolean => String(side).toLowerCase() === SIDE_LAY;
