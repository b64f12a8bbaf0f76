import { IoChevronDown } from 'react-icons/io5';
import { CountryFlag } from '../../kit';
import type { StoredJurisdiction } from '../jurisdiction';

export const JURISDICTION_FRAME_CLASS = 'relative w-full';
export const JURISDICTION_BUTTON_CLASS = 'qx-btn qx-btn--md flex w-full items-center justify-between gap-2';

export function RowLabel({ row }: { row: StoredJurisdiction }) {
  return (
    <span className="flex items-center gap-2">
      {row.countryCode ? <CountryFlag countryCode={row.countryCode} rounded /> : <span aria-hidden>{row.icon}</span>}
      <span>{row.name}</span>
    </span>
  );
}

/** What the exchange site picker's closed button shows. */
export function JurisdictionFace({ row }: { row: StoredJurisdiction }) {
  return (
    <>
      <RowLabel row={row} />
      <IoChevronDown aria-hidden />
    </>
  );
}
