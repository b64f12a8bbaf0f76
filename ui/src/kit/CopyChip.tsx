import { IoCopyOutline } from 'react-icons/io5';
import { toast } from 'react-toastify';

export interface CopyChipProps {
  thing: string;
  className?: string;
  showToast?: boolean;
}

export function CopyChip({ thing, className, showToast = false }: CopyChipProps) {
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(thing);
    } catch (error) {
      console.error('copy to clipboard failed', error);
      return;
    }
    if (showToast) toast.success('Copied to clipboard', { autoClose: 1500 });
  };
  return (
    <button type="button" className={['qx-chip qx-chip--sm cursor-pointer gap-1', className].filter(Boolean).join(' ')} onClick={() => void copy()}>
      <span>{thing}</span>
      <IoCopyOutline size={11} aria-hidden />
    </button>
  );
}
