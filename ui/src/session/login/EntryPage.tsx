import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { useTranslator } from '../../locales';
import { appLogoUrl, openExternalUrl } from '../../utils';
import { useCore } from '../CoreProvider';
import { jurisdictionTable } from '../jurisdictionTable';
import { LoginForm, type CommunityLinks } from './LoginForm';

const open = (url: string) => openExternalUrl(url).catch((error: unknown) => console.error('open link failed', error));

/** The main window's first page while nobody is signed in. */
export function EntryPage({ links, version }: { links: CommunityLinks; version: string | null }) {
  const t = useTranslator();
  const { isLoggedIn, exchange } = useCore();
  const navigate = useNavigate();
  useEffect(() => {
    if (isLoggedIn) navigate('/', { replace: true });
  }, [isLoggedIn, navigate]);
  const row = jurisdictionTable.find((candidate) => candidate.name === exchange.name) ?? exchange;
  const footer = [
    ['entry.bettorInfo', row.bettorInfoUrl],
    ['entry.tic', row.termsConditionsUrl],
    ['entry.privacy', row.privacyPolicyUrl],
  ].filter((link): link is [string, string] => typeof link[1] === 'string' && link[1] !== '');
  return (
    <main data-testid="entry-page" className="custom-scrollbar flex h-full flex-col items-center overflow-y-auto bg-[var(--qx-s1)] px-4 py-8">
      <div className="flex flex-1 flex-col items-center justify-center gap-6">
        <div className="flex items-center gap-3">
          <img src={appLogoUrl} alt="kelvarin logo" className="h-12 w-12" />
          <span aria-hidden className="text-3xl font-semibold tracking-wide text-[var(--qx-t1)]">Kelvarin</span>
        </div>
        <LoginForm links={links} />
      </div>
      <footer className="mt-6 flex flex-col items-center gap-1 text-xs text-[var(--qx-t3)]">
        <nav className="flex gap-3">
          {footer.map(([key, url]) => (
            <button key={key} type="button" className="underline" onClick={() => void open(url)}>
              {t(key)}
            </button>
          ))}
        </nav>
        <p data-testid="entry-version">{`${t('entry.version')} ${version ?? ''}`}</p>
      </footer>
    </main>
  );
}
