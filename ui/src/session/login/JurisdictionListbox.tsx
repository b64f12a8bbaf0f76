import { Listbox, ListboxButton, ListboxOption, ListboxOptions } from '@headlessui/react';
import { useRef } from 'react';
import { useOpenIfPressedEarly } from '../../kit';
import { useTranslator } from '../../locales';
import type { StoredJurisdiction } from '../jurisdiction';
import { JURISDICTION_BUTTON_CLASS, JURISDICTION_FRAME_CLASS, JurisdictionFace, RowLabel } from './jurisdictionFace';

export interface JurisdictionListboxProps {
  readonly rows: readonly StoredJurisdiction[];
  readonly selected: StoredJurisdiction;
  readonly onChange: (row: StoredJurisdiction) => void;
  readonly pressedEarly: { current: boolean };
}

/** The exchange site picker's listbox, fetched after the window's first frame. */
export default function JurisdictionListbox({ rows, selected, onChange, pressedEarly }: JurisdictionListboxProps) {
  const t = useTranslator();
  const button = useRef<HTMLButtonElement>(null);
  useOpenIfPressedEarly(pressedEarly, button);
  return (
    <Listbox value={selected.name} onChange={(name: string | undefined) => {
      const row = rows.find((candidate) => candidate.name === name);
      if (row) onChange(row);
    }}>
      <div className={JURISDICTION_FRAME_CLASS}>
        <ListboxButton
          ref={button}
          data-testid="exchange-select"
          aria-label={t('login.chooseExchange')}
          className={JURISDICTION_BUTTON_CLASS}
        >
          <JurisdictionFace row={selected} />
        </ListboxButton>
        <ListboxOptions className="absolute z-10 mt-1 w-full rounded-[var(--qx-r-srf)] border border-[var(--qx-line-ctl)] bg-[var(--qx-s2)] py-1 shadow-lg">
          {rows.map((row) => (
            <ListboxOption
              key={row.name}
              value={row.name}
              data-testid={`exchange-option-${row.name}`}
              className="cursor-pointer px-3 py-1.5 text-sm data-[focus]:bg-[var(--qx-s3)]"
            >
              <RowLabel row={row} />
            </ListboxOption>
          ))}
        </ListboxOptions>
      </div>
    </Listbox>
  );
}
