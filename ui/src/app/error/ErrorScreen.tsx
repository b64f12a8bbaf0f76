import { useEffect, useRef, useState } from 'react';
import { i18n } from '../../locales';
import { getCurrentVersion, invoke, openExternalUrl } from '../../utils';
import { COMMUNITY_INVITE_URL } from '../communityLinks';
import { copyTextToClipboard } from './clipboard';
import { errorComponentStack } from './componentStack';
import { buildErrorReport, errorMessage } from './errorReport';

export const COPIED_FOR_MS = 2200;

const DEFAULTS = {
  title: 'Something went wrong',
  subtitle:
    'Kelvarin hit an unexpected error. Your bets and settings are safe. Send it to us so we can fix it fast, or reload to get back to trading.',
  showDetails: 'Show technical details',
  hideDetails: 'Hide technical details',
  noteLabel: 'What were you doing when it broke? (optional, helps us a lot)',
  notePlaceholder: 'e.g. I clicked “Open market” on a horse race and the app froze…',
  reportOnDiscord: 'Report on Discord',
  reportHelp: 'Copies a full report and opens Discord — just paste it in any channel.',
  reportedHint: 'Report copied to your clipboard — just paste it into Discord.',
  copyReport: 'Copy report',
  copied: 'Copied!',
  reload: 'Reload Kelvarin',
  tryAgain: 'Try again without reloading',
} as const;

type TextKey = keyof typeof DEFAULTS;

// Translations may be what broke, so every text has its English default to fall back on.
function text(key: TextKey): string {
  try {
    const translated = i18n.t(`errorScreen.${key}`, { defaultValue: DEFAULTS[key] });
    return typeof translated === 'string' && translated !== '' && translated !== `errorScreen.${key}`
      ? translated
      : DEFAULTS[key];
  } catch {
    return DEFAULTS[key];
  }
}

interface Environment {
  version: string;
  osType: string;
  platform: string;
}

function useEnvironment(): Environment {
  const [environment, setEnvironment] = useState<Environment>({ version: '…', osType: 'unknown', platform: '' });
  useEffect(() => {
    let live = true;
    const settle = (patch: Partial<Environment>) => live && setEnvironment((now) => ({ ...now, ...patch }));
    getCurrentVersion().then((version) => settle({ version: String(version) }), () => settle({ version: 'unknown' }));
    invoke<string>('plugin:os|os_type').then((osType) => settle({ osType: String(osType) }), () => undefined);
    invoke<string>('plugin:os|platform').then((platform) => settle({ platform: String(platform) }), () => undefined);
    return () => {
      live = false;
    };
  }, []);
  return environment;
}

export interface ErrorScreenProps {
  error: unknown;
  resetErrorBoundary: () => void;
}

/** Shown in place of a window whose rendering crashed; it relies on nothing that may have crashed with it. */
export function ErrorScreen({ error, resetErrorBoundary }: ErrorScreenProps) {
  const environment = useEnvironment();
  const [note, setNote] = useState('');
  const [detailsShown, setDetailsShown] = useState(false);
  const [copiedBy, setCopiedBy] = useState<'copy' | 'discord' | null>(null);
  const [reported, setReported] = useState(false);
  const copiedTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const language = typeof navigator === 'undefined' ? '' : navigator.language;

  useEffect(() => {
    console.error('[ErrorBoundary] render crash:', error);
  }, [error]);
  useEffect(() => () => clearTimeout(copiedTimer.current), []);

  const report = () =>
    buildErrorReport(error, note, errorComponentStack(), {
      time: new Date(),
      version: environment.version,
      osType: environment.osType,
      platform: environment.platform,
      locale: language,
      screen: window.location.hash,
    });
  const showCopied = (by: 'copy' | 'discord') => {
    setCopiedBy(by);
    clearTimeout(copiedTimer.current);
    copiedTimer.current = setTimeout(() => setCopiedBy(null), COPIED_FOR_MS);
  };
  const copyReport = async () => {
    if (await copyTextToClipboard(report())) showCopied('copy');
  };
  const reportOnDiscord = async () => {
    await copyTextToClipboard(report());
    setReported(true);
    showCopied('discord');
    openExternalUrl(COMMUNITY_INVITE_URL).catch(() => undefined);
  };
  const reload = () => {
    try {
      window.location.reload();
    } catch {
      resetErrorBoundary();
    }
  };

  const message = errorMessage(error);
  const stack = (error as { stack?: unknown } | null)?.stack;
  const details = [typeof stack === 'string' && stack ? stack : message, errorComponentStack().trim()]
    .filter(Boolean)
    .join('\n\n');
  const platform = environment.platform ? ` (${environment.platform})` : '';

  return (
    <div data-testid="error-screen" className="flex h-screen items-center justify-center overflow-auto bg-[var(--qx-s1)] p-6 text-[var(--qx-t1)]">
      <div className="flex w-full max-w-xl flex-col gap-4">
        <div className="text-sm font-semibold tracking-widest text-[var(--qx-t2)]">KELVARIN</div>
        <div className="flex items-center gap-3">
          <svg aria-hidden="true" viewBox="0 0 24 24" className="h-8 w-8 shrink-0 text-[var(--qx-danger)]" fill="currentColor">
            <path d="M12 2 1 21h22L12 2Zm1 15h-2v-2h2v2Zm0-4h-2V9h2v4Z" />
          </svg>
          <h1 className="text-xl font-semibold">{text('title')}</h1>
        </div>
        <p className="text-sm text-[var(--qx-t2)]">{text('subtitle')}</p>
        <pre data-testid="error-screen-message" className="whitespace-pre-wrap rounded bg-[var(--qx-s2)] p-3 font-mono text-xs">
          {message}
        </pre>
        <button type="button" className="self-start text-xs underline" onClick={() => setDetailsShown((shown) => !shown)}>
          {detailsShown ? text('hideDetails') : text('showDetails')}
        </button>
        {detailsShown && (
          <pre data-testid="error-screen-details" className="max-h-60 overflow-auto whitespace-pre-wrap rounded bg-[var(--qx-s2)] p-3 font-mono text-xs">
            {details}
          </pre>
        )}
        <label className="flex flex-col gap-1 text-sm">
          {text('noteLabel')}
          <textarea
            data-testid="error-screen-note"
            rows={2}
            className="rounded bg-[var(--qx-s2)] p-2 text-sm"
            placeholder={text('notePlaceholder')}
            value={note}
            onChange={(event) => setNote(event.target.value)}
          />
        </label>
        <button
          type="button"
          data-testid="error-screen-discord"
          className="rounded bg-[var(--qx-acc)] px-3 py-2 font-semibold text-white"
          onClick={() => void reportOnDiscord()}
        >
          {copiedBy === 'discord' ? text('copied') : text('reportOnDiscord')}
        </button>
        <p className={`text-xs ${reported ? 'text-[var(--qx-acc)]' : 'text-[var(--qx-t2)]'}`}>
          {reported ? text('reportedHint') : text('reportHelp')}
        </p>
        <div className="flex items-center gap-4 text-sm">
          <button type="button" data-testid="error-screen-copy" className="underline" onClick={() => void copyReport()}>
            {copiedBy === 'copy' ? text('copied') : text('copyReport')}
          </button>
          <button type="button" data-testid="error-screen-reload" className="rounded bg-[var(--qx-s3)] px-3 py-1" onClick={reload}>
            {text('reload')}
          </button>
          <button type="button" data-testid="error-screen-retry" className="underline" onClick={resetErrorBoundary}>
            {text('tryAgain')}
          </button>
        </div>
        <footer className="text-xs text-[var(--qx-t3)]">
          {[`v${environment.version}`, `${environment.osType}${platform}`, language].filter(Boolean).join(' • ')}
        </footer>
      </div>
    </div>
  );
}
