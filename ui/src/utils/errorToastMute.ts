import { toast } from 'react-toastify';

let muted = false;
let installed = false;

/** Wraps the toast library's error call once, so error toasts can be muted page-wide. */
export function installErrorToastMute(): void {
  if (installed) return;
  installed = true;
  const showError = toast.error;
  toast.error = ((content, options) => (muted ? '' : showError(content, options))) as typeof toast.error;
}

/** While on, every error toast of the page is dropped; other toasts still show. */
export function setErrorToastsMuted(on: boolean): void {
  muted = on;
}
