import type { ElementType, ReactNode } from 'react';
import { IoClose } from 'react-icons/io5';
import { Button, type IconComponent } from './Button';

export interface ModalSheetProps {
  title?: ReactNode;
  titleAs?: ElementType;
  icon?: IconComponent;
  onClose?: () => void;
  closeLabel?: string;
  closeTestId?: string;
  headerAside?: ReactNode;
  footer?: ReactNode;
  className?: string;
  bodyClassName?: string;
  children?: ReactNode;
}

export function ModalSheet({
  title, titleAs: Title = 'h2', icon: Icon, onClose, closeLabel, closeTestId, headerAside, footer, className,
  bodyClassName, children,
}: ModalSheetProps) {
  const hasHeader = title !== undefined || onClose !== undefined || headerAside !== undefined;
  return (
    <div className={['qx-sheet flex flex-col', className].filter(Boolean).join(' ')}>
      {hasHeader ? (
        <div className="flex h-[38px] shrink-0 items-center gap-2 border-b border-[var(--qx-line)] px-3">
          {Icon ? <span className="text-[var(--qx-t2)]"><Icon size={14} aria-hidden /></span> : null}
          <Title className="min-w-0 flex-1 truncate text-[length:var(--qx-f-chrome)] font-semibold">{title}</Title>
          {headerAside}
          {onClose ? (
            <Button tone="ghost" icon={IoClose} label={closeLabel} onClick={onClose} data-testid={closeTestId} />
          ) : null}
        </div>
      ) : null}
      <div
        className={[
          'custom-scrollbar overflow-auto p-3 text-[length:var(--qx-f-base)] leading-relaxed text-[var(--qx-t2)]',
          bodyClassName,
        ].filter(Boolean).join(' ')}
      >
        {children}
      </div>
      {footer ? (
        <div className="flex justify-end gap-2 border-t border-[var(--qx-line)] px-3 py-2.5">{footer}</div>
      ) : null}
    </div>
  );
}
