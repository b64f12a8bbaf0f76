import { useEffect, useState } from 'react';
import { i18n, useTranslator } from '../../locales';
import { appLogoUrl } from '../../utils';
import { useLoading } from './LoadingContext';

const MESSAGE_EVERY_MS = 2500;

function randomLoadingMessage(): string {
  const lines = i18n.t('loadingMessages.loadingMessages', { returnObjects: true }) as unknown;
  if (!Array.isArray(lines) || lines.length === 0) return '';
  return String(lines[Math.floor(Math.random() * lines.length)]);
}

function WaitingLine({ text }: { text: string }) {
  const [line, setLine] = useState(randomLoadingMessage);
  useEffect(() => {
    if (text) return undefined;
    const timer = setInterval(() => setLine(randomLoadingMessage()), MESSAGE_EVERY_MS);
    return () => clearInterval(timer);
  }, [text]);
  return <p className="text-[length:var(--qx-f-base)] text-[var(--qx-t2)]">{text || line}</p>;
}

// Below the title bar: a window stays movable and closable while it loads.
export function LoadingOverlay() {
  const { loading } = useLoading();
  const t = useTranslator();
  if (!loading.loading) return null;
  if (loading.cover) {
    return (
      <div data-testid="loading" className="fixed inset-x-0 bottom-0 top-[var(--qx-titlebar-h)] z-[99998] flex flex-col items-center justify-center gap-3 bg-primary-900 text-[var(--qx-t1)]">
        <img src={appLogoUrl} alt="" className="qx-logo-wiggle h-16 w-16" />
        <h2 className="text-[length:var(--qx-f-chrome)] font-semibold">{t('shared.loading')}</h2>
        <p className="text-[length:var(--qx-f-base)] text-[var(--qx-t2)]">{t('shared.loadingSeconds')}</p>
      </div>
    );
  }
  return (
    <div data-testid="loading" className="fixed inset-x-0 bottom-0 top-[var(--qx-titlebar-h)] z-[99998] flex items-center justify-center">
      <div className="absolute inset-0 bg-black opacity-25" />
      <div className="relative flex flex-col items-center gap-2 rounded-[var(--qx-r-srf)] p-4 text-[var(--qx-t1)] backdrop-blur-md">
        <img src={appLogoUrl} alt="" className="qx-logo-spin h-12 w-12" />
        <h2 className="text-[length:var(--qx-f-chrome)] font-semibold">{t('shared.loading')}</h2>
        <WaitingLine text={loading.text} />
      </div>
    </div>
  );
}
