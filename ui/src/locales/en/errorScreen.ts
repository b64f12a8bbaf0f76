import type { Resources } from '../types';

const errorScreen: Resources = {
  title: 'Something went wrong',
  subtitle:
    'Kelvarin hit an unexpected error. Your bets and settings are safe. Send it to us so we can fix it fast, or reload to get back to trading.',
  noteLabel: 'What were you doing when it broke? (optional, helps us a lot)',
  notePlaceholder: 'e.g. I clicked “Open market” on a horse race and the app froze…',
  showDetails: 'Show technical details',
  hideDetails: 'Hide technical details',
  reportOnDiscord: 'Report on Discord',
  reportHelp: 'Copies a full report and opens Discord — just paste it in any channel.',
  reportedHint: 'Report copied to your clipboard — just paste it into Discord.',
  copyReport: 'Copy report',
  copied: 'Copied!',
  reload: 'Reload Kelvarin',
  tryAgain: 'Try again without reloading',
};

export default errorScreen;
