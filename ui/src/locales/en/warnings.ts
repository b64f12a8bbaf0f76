import type { Resources } from '../types';

const warnings: Resources = {
  closeMarketTitle: 'Close this market?',
  closeMarketText: 'This market has open windows or pending bets. Closing it will close its windows and cancel its pending bets.',
  closeMarketConfirm: 'Close market',
  replaceMarketTitle: 'Are you sure you want to replace this market?',
  replaceMarketText: 'Closing this market will cancel all pending bets in this market.',
  replaceMarketConfirm: 'Replace Markets',
  youAreOffline: 'You are offline. Prices and bets will update when the connection is back.',
  logoutTitle: 'Are you sure you want to log out?',
  logoutDescription: 'Your open windows will close. Unmatched bets stay on Betfair.',
  logoutConfirm: 'Log Out',
  closeWithPositionTitle: 'You still have a position in this market',
  closeWithBetsTitle: 'You still have unmatched bets',
  closeWithTriggersTitle: 'You still have active triggers',
  closeWithTriggersText_one: 'There is {{count}} active trigger in this market. Closing the window will stop it.',
  closeWithTriggersText_other: 'There are {{count}} active triggers in this market. Closing the window will stop them.',
  closeWithPositionText: 'Your exposure in this market is {{exposure}}. Closing the window will not close your position.',
  closeWithBetsText_one: 'You have {{count}} unmatched bet in this market. It will stay on Betfair after you close the window.',
  closeWithBetsText_other: 'You have {{count}} unmatched bets in this market. They will stay on Betfair after you close the window.',
  closeWithBothText_one:
    'Your exposure in this market is {{exposure}} and you have {{count}} unmatched bet. Closing the window will not close your position.',
  closeWithBothText_other:
    'Your exposure in this market is {{exposure}} and you have {{count}} unmatched bets. Closing the window will not close your position.',
  closeWithPositionCancel: 'Keep it open',
  closeWithPositionConfirm: 'Close anyway',
  closeWithPositionDontShowAgain: "Don't show this again",
};

export default warnings;
