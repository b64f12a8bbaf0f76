// The product mark shown in dialogs and the loading overlay.
export const PRODUCT_LOGO_URL = '/icon.svg';
