import { useState } from 'react';
import { useTranslator } from '../../../locales';
import { dateOfKey, dayKeyOf, shiftedDay } from './daySelection';

/** One month, weeks from Monday; days before yesterday cannot be chosen. */
export function Calendar({ selected, onChoose, today = dayKeyOf(new Date()) }: { selected: string; onChoose: (day: string) => void; today?: string }) {
  const t = useTranslator();
  const [month, setMonth] = useState(() => {
    const date = dateOfKey(selected || today);
    return new Date(date.getFullYear(), date.getMonth(), 1);
  });
  const yesterday = shiftedDay(today, -1);
  const lead = (month.getDay() + 6) % 7;
  const days = Array.from({ length: 42 }, (_, index) => new Date(month.getFullYear(), month.getMonth(), index - lead + 1));
  const caption = month.toLocaleDateString(undefined, { month: 'long', year: 'numeric' });
  const step = (delta: number) => setMonth(new Date(month.getFullYear(), month.getMonth() + delta, 1));
  const pickerLabel = (delta: number) => new Date(month.getFullYear(), month.getMonth() + delta, 1).toLocaleDateString(undefined, { month: 'short', year: 'numeric' });
  return (
    <div data-testid="home-calendar" className="w-60 rounded-md border border-[var(--qx-line)] bg-[var(--qx-s1)] p-2 text-xs shadow-lg">
      <div className="mb-1 flex items-center justify-between">
        <button type="button" aria-label={pickerLabel(-1)} onClick={() => step(-1)} className="px-1">‹</button>
        <span className="font-semibold">{caption}</span>
        <button type="button" aria-label={pickerLabel(1)} onClick={() => step(1)} className="px-1">›</button>
      </div>
      <div className="grid grid-cols-7 gap-0.5 text-center">
        {days.map((date) => {
          const key = dayKeyOf(date);
          const outside = date.getMonth() !== month.getMonth();
          const blocked = key < yesterday;
          return (
            <button key={key} type="button" disabled={blocked} onClick={() => onChoose(key)}
              className={`rounded py-0.5 ${key === selected ? 'bg-[var(--qx-acc-wash)] text-[var(--qx-acc-text)]' : 'hover:bg-[var(--qx-s3)]'} ${outside ? 'opacity-40' : ''} ${blocked ? 'cursor-not-allowed opacity-25' : ''}`}>
              {date.getDate()}
            </button>
          );
        })}
      </div>
      <button type="button" onClick={() => onChoose(today)} className="mt-1 w-full rounded bg-[var(--qx-s3)] py-0.5">{t('shared.today')}</button>
    </div>
  );
}
