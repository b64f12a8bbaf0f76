// Deployment settings: where users get help and hear about releases.
export const COMMUNITY_INVITE_URL = 'https://discord.gg/kelvarin';
export const ANNOUNCEMENT_CHANNEL_URL = 'https://t.me/kelvarin';
