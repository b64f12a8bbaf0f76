import { lazy, Suspense, useRef } from 'react';
import { ListboxStandIn } from '../kit/ListboxStandIn';
import { supportedLanguages } from '../storage/constants/domain';
import { i18n } from './i18n';
import { LANGUAGE_BUTTON_CLASS, LANGUAGE_FRAME_CLASS, LanguageFace } from './languageFace';
import { useLanguage } from './useLanguage';

// The listbox library is fetched after the first frame, which shows the closed button alone.
const LanguageListbox = lazy(() => import('./LanguageListbox'));

const languageOf = (code: string | undefined) =>
  supportedLanguages.find((language) => language.code === code) ?? supportedLanguages[0]!;

/** The language picker of the login page. */
export function LanguageSelect() {
  useLanguage();
  const current = languageOf(i18n.resolvedLanguage);
  const pressedEarly = useRef(false);
  const standIn = (
    <ListboxStandIn frameClassName={LANGUAGE_FRAME_CLASS} buttonClassName={LANGUAGE_BUTTON_CLASS} pressed={pressedEarly}>
      <LanguageFace language={current} />
    </ListboxStandIn>
  );
  return (
    <Suspense fallback={standIn}>
      <LanguageListbox current={current} pressedEarly={pressedEarly} />
    </Suspense>
  );
}
