/** The product logo, for dialogs, loading placeholders and views that lack an image of their own. */
export const appLogoUrl = '/icon.svg';
