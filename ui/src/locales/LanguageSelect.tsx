import { Listbox, ListboxButton, ListboxOption, ListboxOptions } from '@headlessui/react';
import { IoCheckmark, IoChevronDown } from 'react-icons/io5';
import { CountryFlag } from '../kit/CountryFlag';
import { supportedLanguages } from '../storage/constants/domain';
import { changeLanguageLazily, i18n } from './i18n';
import { useLanguage } from './useLanguage';

const languageOf = (code: string | undefined) =>
  supportedLanguages.find((language) => language.code === code) ?? supportedLanguages[0]!;

/** The language picker of the login page. */
export function LanguageSelect() {
  useLanguage();
  const current = languageOf(i18n.resolvedLanguage);
  return (
    <Listbox value={current.code} onChange={(code: string) => void changeLanguageLazily(code)}>
      <div className="relative">
        <ListboxButton
          id="language-select"
          className="qx-btn qx-btn--md flex items-center gap-2"
        >
          <CountryFlag countryCode={current.country} rounded />
          <span>{current.name}</span>
          <IoChevronDown aria-hidden />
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
