import { Listbox, ListboxButton, ListboxOption, ListboxOptions } from '@headlessui/react';
import { IoChevronDown } from 'react-icons/io5';
import { CountryFlag } from '../../kit';
import { useTranslator } from '../../locales';
import type { StoredJurisdiction } from '../jurisdiction';

function RowLabel({ row }: { row: StoredJurisdiction }) {
  return (
    <span className="flex items-center gap-2">
      {row.countryCode ? <CountryFlag countryCode={row.countryCode} rounded /> : <span aria-hidden>{row.icon}</span>}
      <span>{row.name}</span>
    </span>
  );
}

/** The exchange site the user signs in to. */
export function JurisdictionPicker({ rows, selected, onChange }: {
  rows: readonly StoredJurisdiction[]; selected: StoredJurisdiction; onChange: (row: StoredJurisdiction) => void;
}) {
  const t = useTranslator();
  return (
    <Listbox value={selected.name} onChange={(name: string | undefined) => {
      const row = rows.find((candidate) => candidate.name === name);
      if (row) onChange(row);
    }}>
      <div className="relative w-full">
        <ListboxButton
          data-testid="exchange-select"
          aria-label={t('login.chooseExchange')}
          className="qx-btn qx-btn--md flex w-full items-center justify-between gap-2"
        >
          <RowLabel row={selected} />
          <IoChevronDown aria-hidden />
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
