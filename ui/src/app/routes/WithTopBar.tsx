import { useCallback, type ReactNode } from 'react';
import { useModal } from '../../kit';
import { AccountBar, TOP_BAR_OFFSET_CLASS } from '../../session';
import { shellWindow } from '../boot/windowControl';
import { ANNOUNCEMENT_CHANNEL_URL, COMMUNITY_INVITE_URL } from '../communityLinks';
import { SettingsModal } from '../settings';

const LINKS = Object.freeze({ community: COMMUNITY_INVITE_URL, announcements: ANNOUNCEMENT_CHANNEL_URL });

async function widenWindow(minWidth: number): Promise<void> {
  const size = await shellWindow.innerSize();
  const scale = (await shellWindow.monitorScale()) ?? 1;
  const width = size.width / scale;
  if (width < minWidth) await shellWindow.setLogicalSize({ width: minWidth, height: size.height / scale });
}

/** A signed-in page of the main window, under the account bar. */
export function WithTopBar({ children }: { children: ReactNode }) {
  const { openModal } = useModal();
  const openSettings = useCallback(
    () => openModal({ Component: SettingsModal, componentProps: { initialTab: 'general' } }),
    [openModal],
  );
  return (
    <>
      <AccountBar links={LINKS} onOpenSettings={openSettings} widenWindow={widenWindow} />
      <div className={`h-full ${TOP_BAR_OFFSET_CLASS}`}>{children}</div>
    </>
  );
}
