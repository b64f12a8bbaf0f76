import { Listbox, ListboxButton, ListboxOption, ListboxOptions } from '@headlessui/react';
import { useRef } from 'react';
import { IoCheckmark } from 'react-icons/io5';
import { CountryFlag } from '../kit/CountryFlag';
import { useOpenIfPressedEarly } from '../kit/ListboxStandIn';
import { supportedLanguages } from '../storage/constants/domain';
import { changeLanguageLazily } from './i18n';
import { LANGUAGE_BUTTON_CLASS, LANGUAGE_FRAME_CLASS, LanguageFace, type Language } from './languageFace';

/** The language picker's listbox, fetched after the window's first frame. */
export default function LanguageListbox({ current, pressedEarly }: { current: Language; pressedEarly: { current: boolean } }) {
  const button = useRef<HTMLButtonElement>(null);
  useOpenIfPressedEarly(pressedEarly, button);
  return (
    <Listbox value={current.code} onChange={(code: string) => void changeLanguageLazily(code)}>
      <div className={LANGUAGE_FRAME_CLASS}>
        <ListboxButton ref={button} id="language-select" className={LANGUAGE_BUTTON_CLASS}>
          <LanguageFace language={current} />
        </ListboxButton>
        <ListboxOptions className="absolute right-0 z-10 mt-1 min-w-full rounded-[var(--qx-r-srf)] border border-[var(--qx-line-ctl)] bg-[var(--qx-s2)] py-1 shadow-lg">
          {supportedLanguages.map((language) => (
            <ListboxOption
              key={language.code}
              value={language.code}
              className="flex cursor-pointer items-center gap-2 px-3 py-1 text-[var(--qx-t1)] data-[focus]:bg-[var(--qx-s3)] data-[selected]:font-semibold"
            >
              {({ selected }) => (
                <>
                  <CountryFlag countryCode={language.country} rounded />
                  <span className="flex-1">{language.name}</span>
                  {selected && <IoCheckmark aria-hidden data-testid="language-selected" />}
                </>
              )}
            </ListboxOption>
          ))}
        </ListboxOptions>
      </div>
    </Listbox>
  );
}
