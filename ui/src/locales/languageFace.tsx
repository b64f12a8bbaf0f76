import { IoChevronDown } from 'react-icons/io5';
import { CountryFlag } from '../kit/CountryFlag';
import type { supportedLanguages } from '../storage/constants/domain';

export type Language = (typeof supportedLanguages)[number];

export const LANGUAGE_FRAME_CLASS = 'relative';
export const LANGUAGE_BUTTON_CLASS = 'qx-btn qx-btn--md flex items-center gap-2';

/** What the language picker's closed button shows. */
export function LanguageFace({ language }: { language: Language }) {
  return (
    <>
      <CountryFlag countryCode={language.country} rounded />
      <span>{language.name}</span>
      <IoChevronDown aria-hidden />
    </>
  );
}
