import { useCallback, useEffect, useRef, useState } from 'react';
import { Button } from '../../kit';
import { useTranslator } from '../../locales';
import { useStorage } from '../../storage';
import { currentWindowLabel, exitApp, MAIN_WINDOW_LABEL } from '../../utils';
import { AgreementBody } from './AgreementBody';
import { agreementText } from './agreementText';
import {
  ACCEPTED_EULA_KEY, acceptsCurrent, CURRENT_EULA_VERSION, LEGACY_ACCEPTANCE_KEY, normaliseAcceptedVersion,
} from './eulaVersion';
import { nextReadingState, UNREAD } from './readingProgress';

/** Nothing in the main window works until the current conditions of use are accepted. */
export function EulaGate({ quit = exitApp }: { quit?: (code: number) => Promise<unknown> }) {
  const [accepted, setAccepted] = useStorage<unknown>(ACCEPTED_EULA_KEY, null);
  const [legacy] = useStorage<unknown>(LEGACY_ACCEPTANCE_KEY, false);
  const isMain = (currentWindowLabel() ?? MAIN_WINDOW_LABEL) === MAIN_WINDOW_LABEL;
  if (!isMain || acceptsCurrent(accepted) || acceptsCurrent(legacy)) return null;
  const updated = normaliseAcceptedVersion(accepted) !== null || normaliseAcceptedVersion(legacy) !== null;
  return <EulaDialog updated={updated} onAccept={() => setAccepted(CURRENT_EULA_VERSION)} quit={quit} />;
}

function EulaDialog({ updated, onAccept, quit }: { updated: boolean; onAccept: () => void; quit: (code: number) => Promise<unknown> }) {
  const t = useTranslator();
  const body = useRef<HTMLDivElement>(null);
  const [reading, setReading] = useState(UNREAD);
  const measure = useCallback(() => {
    const box = body.current;
    if (box) setReading((previous) => nextReadingState(previous, box));
  }, []);
  useEffect(() => {
    measure();
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, [measure]);
  const decline = () => {
    quit(0).catch((error: unknown) => console.error('[licence] could not quit after decline', error));
  };
  return (
    <div
      role="dialog"
      aria-modal="true"
      aria-labelledby="tic-check-title"
      data-testid="tic-check"
      className="fixed inset-x-0 bottom-0 top-[var(--qx-titlebar-h)] z-[10000] flex items-center justify-center bg-black/50 p-4 backdrop-blur-sm"
    >
      <div className="qx-sheet flex max-h-full w-full max-w-2xl flex-col">
        <header className="border-b border-[var(--qx-line)] px-4 py-3">
          <div className="flex items-baseline gap-2">
            <h2 id="tic-check-title" className="text-base font-semibold text-[var(--qx-t1)]">{t('eula.title')}</h2>
            <span className="qx-num text-xs text-[var(--qx-t3)]">v{CURRENT_EULA_VERSION}</span>
          </div>
          <p data-testid="tic-check-why" className="mt-1 text-sm text-[var(--qx-t2)]">
            {t(updated ? 'eula.whyUpdated' : 'eula.whyFirstRun')}
          </p>
        </header>
        <div
          ref={body}
          data-testid="tic-check-body"
          onScroll={measure}
          className="custom-scrollbar min-h-[6rem] overflow-y-auto px-4 py-3 text-xs leading-relaxed text-[var(--qx-t2)]"
          style={{ maxHeight: '70vh' }}
        >
          <AgreementBody sections={agreementText} />
        </div>
        <footer className="flex items-center gap-3 border-t border-[var(--qx-line)] px-4 py-3">
          <p data-testid="tic-check-scroll-hint" className="min-w-0 flex-1 text-xs text-[var(--qx-t3)]">
            {reading.read ? t('eula.readHint') : `${t('eula.scrollHint')} — ${reading.percent}%`}
          </p>
          <Button tone="ghost" data-testid="tic-check-decline" onClick={decline}>
            {t('eula.decline')}
          </Button>
          <Button tone="solid" data-testid="tic-check-accept" disabled={!reading.read} onClick={onAccept}>
            {t('eula.accept')}
          </Button>
        </footer>
      </div>
    </div>
  );
}
