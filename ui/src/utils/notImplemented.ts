import { toast } from 'react-toastify';

export function notImplemented(): void {
  toast.info('Not implemented yet', { position: 'top-right', autoClose: 1000 });
}
