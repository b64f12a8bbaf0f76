import type { ComponentType } from 'react';
import { useTranslator } from '../../../locales';

interface HeaderIconButtonProps {
  readonly onClick: () => void;
  readonly label: string;
  readonly icon: ComponentType<{ className?: string }>;
  readonly className?: string;
  readonly iconClassName?: string;
  readonly testId?: string;
}

export function HeaderIconButton({ onClick, label, icon: Icon, className = 'bg-primary-900', iconClassName = 'text-secondary-300', testId }: HeaderIconButtonProps) {
  const t = useTranslator();
  return (
    <button type="button" data-testid={testId} title={t(label)} className={`flex w-full items-center justify-center rounded p-1 ${className}`} onClick={onClick}>
      <Icon className={iconClassName} />
    </button>
  );
}
