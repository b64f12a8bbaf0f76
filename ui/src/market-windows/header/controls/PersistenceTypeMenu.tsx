import { useState } from 'react';
import { useTranslator } from '../../../locales';

export const PERSISTENCE_TYPES = ['lapse', 'persist'] as const;
export type PersistenceType = (typeof PERSISTENCE_TYPES)[number];

interface PersistenceTypeMenuProps {
  readonly marketDefinitions: { readonly persistenceType?: string };
  readonly setMarketDefinitions?: (patch: { persistenceType: PersistenceType }) => void;
  readonly value?: string;
  readonly onChange?: (value: PersistenceType) => void;
  readonly shorten?: boolean;
  readonly compactLabel?: string;
  readonly menuWidthClassName?: string;
  readonly menuPlacementClassName?: string;
  readonly buttonTestId?: string;
}

/** What happens to unmatched bets when the market turns in play: lapse or persist. */
export function PersistenceTypeMenu(props: PersistenceTypeMenuProps) {
  const { marketDefinitions, setMarketDefinitions, value, onChange, shorten = true, compactLabel } = props;
  const t = useTranslator();
  const [open, setOpen] = useState(false);
  const raw = value ?? marketDefinitions.persistenceType;
  const current: PersistenceType = (PERSISTENCE_TYPES as readonly string[]).includes(raw ?? '') ? (raw as PersistenceType) : 'lapse';
  const pick = (type: PersistenceType) => {
    setOpen(false);
    if (onChange) onChange(type);
    else setMarketDefinitions?.({ persistenceType: type });
  };
  return (
    <div className="relative">
      <button type="button" data-testid={props.buttonTestId ?? 'persistence-type-current'} className="rounded bg-primary-900 px-2 py-0.5 text-xs" onClick={() => setOpen((o) => !o)}>
        {compactLabel ?? t(`market.persistenceTypes.${current}${shorten ? 'Short' : ''}`)}
      </button>
      {open ? (
        <ul className={`absolute z-20 mt-1 rounded bg-[var(--qx-s2)] py-1 shadow ${props.menuWidthClassName ?? 'w-48'} ${props.menuPlacementClassName ?? 'left-0'}`}>
          {PERSISTENCE_TYPES.map((type) => (
            <li key={type}>
              <button type="button" data-testid={`persistence-type-option-${type}`} className="w-full px-2 py-1 text-left text-xs hover:bg-[var(--qx-s3)]" onClick={() => pick(type)}>
                {t(`market.persistenceTypes.${type}`)}
              </button>
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}
