const EDITABLE_INPUT_TYPES = new Set([
  'text', 'search', 'tel', 'url', 'email', 'password', 'number', 'date', 'datetime-local', 'month', 'time', 'week',
]);

// jsdom has no isContentEditable; the attribute says the same for the element itself.
const isEditableAttribute = (value: string | null) => value === '' || value === 'true' || value === 'plaintext-only';

/** Whether keystrokes on this element are typing rather than shortcuts. */
export function isEditableTarget(element: EventTarget | Element | null | undefined): boolean {
  if (!(element instanceof HTMLElement)) return false;
  if (element.isContentEditable || isEditableAttribute(element.getAttribute('contenteditable'))) return true;
  if (element instanceof HTMLTextAreaElement || element instanceof HTMLSelectElement) return true;
  if (!(element instanceof HTMLInputElement)) return false;
  return EDITABLE_INPUT_TYPES.has((element.getAttribute('type') || 'text').toLowerCase());
}

export const delay = (ms: number): Promise<void> => new Promise((resolve) => setTimeout(resolve, ms));

/** Debug output is off in this product; calls stay harmless. */
export const deb = (..._args: unknown[]): void => undefined;

export function normalizeSearch(value: unknown): string {
  return String(value ?? '')
    .normalize('NFD')
    .replace(/\p{Diacritic}/gu, '')
    .toLowerCase()
    .trim();
}
