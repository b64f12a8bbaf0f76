import { EntryPage } from '../../session';
import { ANNOUNCEMENT_CHANNEL_URL, COMMUNITY_INVITE_URL } from '../communityLinks';
import { useAppProperties } from '../providers/AppProperties';

const LINKS = Object.freeze({ community: COMMUNITY_INVITE_URL, announcements: ANNOUNCEMENT_CHANNEL_URL });

export function EntryRoute() {
  const { currentVersion } = useAppProperties();
  return <EntryPage links={LINKS} version={currentVersion ?? null} />;
}
