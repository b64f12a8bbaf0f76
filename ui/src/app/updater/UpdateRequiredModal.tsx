import { openExternalUrl } from '../../utils';
import { ANNOUNCEMENT_CHANNEL_URL, COMMUNITY_INVITE_URL } from '../communityLinks';
import { useLoginState } from '../providers/LoginState';
import { useUpdater } from './UpdaterProvider';

const open = (url: string) => () => void openExternalUrl(url).catch(() => undefined);

/** The gate in front of an outdated installation; it appears only on the login screen. */
export function UpdateRequiredModal() {
  const { hasUpdate, version, currentVersion, downloadState, install } = useUpdater();
  const { loggedIn } = useLoginState();
  if (!hasUpdate || loggedIn) return null;

  const running = downloadState.status === 'downloading';
  const failed = downloadState.status === 'error';
  return (
    <div
      data-testid="uploader-modal"
      className="fixed inset-0 flex items-center justify-center bg-black/60 backdrop-blur-sm"
      style={{ zIndex: 100000 }}
    >
      <div className="flex w-[380px] flex-col gap-3 rounded-lg bg-[var(--qx-s2)] p-5 text-[var(--qx-t1)] shadow-xl">
        <span className="self-start rounded bg-[var(--qx-acc)] px-2 py-0.5 text-xs font-semibold text-white">New version</span>
        <h2 className="text-lg font-semibold">Update required</h2>
        <p className="text-sm text-[var(--qx-t2)]">
          v{version}
          {currentVersion ? ` · you're on v${currentVersion}` : ''}
        </p>
        <p className="text-sm">A new version is required to continue. Install now to keep using Kelvarin.</p>
        <div className="flex flex-col gap-1 text-sm">
          <button type="button" className="text-left text-[var(--qx-acc)] underline" onClick={open(ANNOUNCEMENT_CHANNEL_URL)}>
            {failed ? 'Get help on Telegram' : "See what's new on Telegram"}
          </button>
          <button type="button" className="text-left text-[var(--qx-acc)] underline" onClick={open(COMMUNITY_INVITE_URL)}>
            {failed ? 'Get help on Discord' : 'Join our community on Discord'}
          </button>
        </div>
        {running && (
          <div className="flex flex-col gap-1">
            <div className="h-2 overflow-hidden rounded bg-[var(--qx-s3)]">
              <div className="h-full bg-[var(--qx-acc)]" style={{ width: `${downloadState.percent}%` }} />
            </div>
            <span data-testid="uploader-progress" className="text-xs">
              {downloadState.percent < 100 ? `Downloading… ${downloadState.percent}%` : 'Installing…'}
            </span>
          </div>
        )}
        {failed && <p className="text-sm text-[var(--qx-danger)]">{downloadState.message}</p>}
        <button
          type="button"
          data-testid="uploader-install"
          className="qx-btn rounded bg-[var(--qx-acc)] px-3 py-2 font-semibold text-white disabled:opacity-60"
          disabled={running}
          onClick={() => void install()}
        >
          {running ? 'Updating…' : failed ? 'Retry' : 'Update now'}
        </button>
      </div>
    </div>
  );
}
