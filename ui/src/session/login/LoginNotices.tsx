import type { ReactNode } from 'react';
import { FaDiscord } from 'react-icons/fa';
import { Button, ModalSheet } from '../../kit';
import { useTranslator } from '../../locales';
import { openExternalUrl } from '../../utils';
import { downloadPageUrl } from '../exchangeUrls';
import { EXCHANGE_DOMAINS } from '../exchangeConfig';
import { INTERNATIONAL } from '../jurisdictionTable';
import type { StoredJurisdiction } from '../jurisdiction';

const open = (url: string | undefined) => {
  if (url) openExternalUrl(url).catch((error: unknown) => console.error('open link failed', error));
};

function Notice({ testId, title, onClose, children, actions }: {
  testId?: string; title?: string; onClose: () => void; children: ReactNode; actions?: ReactNode;
}) {
  const t = useTranslator();
  return (
    <div data-testid={testId} className="w-[26rem] max-w-[90vw]">
      <ModalSheet
        title={title}
        footer={
          <>
            <Button data-testid={testId ? `${testId.replace(/-modal$/, '')}-close` : undefined} onClick={onClose}>
              {t('shared.close')}
            </Button>
            {actions}
          </>
        }
      >
        {children}
      </ModalSheet>
    </div>
  );
}

export function GeoLocationNotice({ onClose }: { onClose: () => void }) {
  const t = useTranslator();
  return (
    <Notice title={t('login.geoLocationErrorTitle')} onClose={onClose}>
      <p className="whitespace-pre-line">{t('login.geoLocationErrorText')}</p>
    </Notice>
  );
}

export function BrazilMigrationNotice({ onClose, exchange }: { onClose: () => void; exchange: StoredJurisdiction }) {
  const t = useTranslator();
  const migrate = () => {
    open(exchange.migrationUrl ?? INTERNATIONAL.migrationUrl);
    onClose();
  };
  return (
    <Notice
      title={t('login.migrationTitle')}
      onClose={onClose}
      actions={<Button tone="solid" onClick={migrate}>{t('login.migrationButton')}</Button>}
    >
      <p>{t('login.migrationText')}</p>
    </Notice>
  );
}

export function PasswordChangeNotice({ onClose }: { onClose: () => void }) {
  const t = useTranslator();
  const go = () => {
    open(`https://www.${EXCHANGE_DOMAINS.brazil}`);
    onClose();
  };
  return (
    <Notice
      testId="account-pending-password-change-modal"
      title={t('login.accountPendingPasswordChangeTitle')}
      onClose={onClose}
      actions={<Button tone="solid" onClick={go}>{t('login.accountPendingPasswordChangeButton')}</Button>}
    >
      <p>{t('login.accountPendingPasswordChangeText')}</p>
    </Notice>
  );
}

export function ItalyClosedNotice({ onClose, communityUrl }: { onClose: () => void; communityUrl: string }) {
  const t = useTranslator();
  return (
    <Notice
      testId="italy-closed-modal"
      title={t('login.italyClosedTitle')}
      onClose={onClose}
      actions={
        <>
          <Button data-testid="italy-closed-discord" icon={FaDiscord} onClick={() => open(communityUrl)}>
            {t('login.italyClosedDiscord')}
          </Button>
          <Button tone="solid" data-testid="italy-closed-download" onClick={() => open(downloadPageUrl(navigator.userAgent))}>
            {t('login.italyClosedDownload')}
          </Button>
        </>
      }
    >
      <p className="mb-2">{t('login.italyClosedText')}</p>
      <p>{t('login.italyClosedMoreInfo')}</p>
    </Notice>
  );
}

/** A failure the user must read before going on. */
export function BlockingAlert({ onClose, text }: { onClose: () => void; text: string }) {
  return (
    <Notice testId="login-blocking-alert" onClose={onClose}>
      <p data-testid="login-blocking-alert-text">{text}</p>
    </Notice>
  );
}
