import { lazy, Suspense, useRef } from 'react';
import { ListboxStandIn } from '../../kit';
import { useTranslator } from '../../locales';
import type { StoredJurisdiction } from '../jurisdiction';
import { JURISDICTION_BUTTON_CLASS, JURISDICTION_FRAME_CLASS, JurisdictionFace } from './jurisdictionFace';

// The listbox library is fetched after the first frame, which shows the closed button alone.
const JurisdictionListbox = lazy(() => import('./JurisdictionListbox'));

/** The exchange site the user signs in to. */
export function JurisdictionPicker({ rows, selected, onChange }: {
  rows: readonly StoredJurisdiction[]; selected: StoredJurisdiction; onChange: (row: StoredJurisdiction) => void;
}) {
  const t = useTranslator();
  const pressedEarly = useRef(false);
  const standIn = (
    <ListboxStandIn frameClassName={JURISDICTION_FRAME_CLASS} buttonClassName={JURISDICTION_BUTTON_CLASS} pressed={pressedEarly} label={t('login.chooseExchange')}>
      <JurisdictionFace row={selected} />
    </ListboxStandIn>
  );
  return (
    <Suspense fallback={standIn}>
      <JurisdictionListbox rows={rows} selected={selected} onChange={onChange} pressedEarly={pressedEarly} />
    </Suspense>
  );
}
