import type { Resources } from '../types';

const onboarding: Resources = {
  setup: {
    kicker: 'Set up Kelvarin',
    stepOf: 'Step {{current}} of {{total}}',
    seconds: 'About a minute',
    preparing: 'Preparing your setup…',
    ready: 'Ready',
    back: 'Back',
    skip: 'Skip',
    skipSetup: 'Skip setup',
    continue: 'Continue',
    footnote: 'Each choice saves as you make it. Afterwards the ladder’s look lives in the Ladder Builder, and the rest in Settings.',
    preview: 'Your ladder',
    previewHint: 'Updates as you choose',
  },
  theme: {
    eyebrow: 'Theme',
    title: 'Pick your look',
    subtitle: 'A preset colours the ladder and the app around it. It applies instantly, so try a few.',
  },
  trading: {
    eyebrow: 'Trading style',
    title: 'How do you trade?',
    subtitle: 'Two schools of ladder. This one decides what clicking a price does, which makes it the choice here that moves money.',
    defaultBadge: 'Default',
    advancedBadge: 'Advanced',
    joinTitle: 'Join the queue',
    joinBody:
      'Clicking the volume at a price puts your order in the queue beside it and waits to be matched. LAY sits left of the price, BACK sits right.',
    takeTitle: 'Take the price',
    takeBody:
      'Clicking that same volume takes it — matched now, at the price shown. BACK moves to the left of the price and the two colours swap over.',
    note: 'The Ladder Builder carries the same switch, under Look, as “Back is red, Lay is blue”. Change it between trades, never during one.',
  },
  columns: {
    eyebrow: 'Columns',
    title: 'Column order',
    subtitle: 'Drag a column to move it, or use the arrows. This applies to every ladder you open.',
    historyHint: 'History is the traded tape — one mark per price move. Hide it if you would rather have the width.',
  },
  colours: {
    eyebrow: 'Colours',
    title: 'Back and Lay colours',
    subtitle:
      'Keep the colours your look ships with, or choose your own. The faint no-volume cells are derived from whatever you pick.',
    presetTitle: 'Preset colours',
    presetBody: 'Use the back and lay colours that came with the look you chose.',
    customTitle: 'My own colours',
    customBody: 'Choose the exact back and lay colours.',
  },
  stakes: {
    eyebrow: 'Preset values',
    title: 'Your stake buttons',
    subtitle:
      'The one-tap stakes on every ladder. Edit a value with the pencil, remove one with the cross, add another with the plus.',
    firstIsDefault: 'The first button is the stake a market opens on.',
    limit: 'Up to {{max}} buttons.',
  },
  done: {
    body: 'You can change any of these later in Settings or the Ladder Builder.',
    recap: 'Your choices',
    change: 'Change',
    readyTitle: 'You’re all set',
    readyBody: 'Kelvarin is set up the way you like it. Open a market to see your ladder.',
    start: 'Start trading',
  },
  tour: {
    stepOf: 'Tour {{current}} of {{total}}',
    skip: 'Skip',
    next: 'Next',
    done: 'Done',
    settings: {
      eyebrow: 'Settings',
      title: 'Make it yours',
      body: 'Stakes, odds format, ladder behaviour, sounds and hotkeys all live behind this button.',
    },
    account: {
      eyebrow: 'Your account',
      title: 'Balance and exposure',
      body: 'Your Betfair balance and open exposure sit here. The eye hides both when someone is watching your screen.',
    },
    ladder: {
      eyebrow: 'The ladders',
      title: 'Trade on the ladder',
      body: 'Pick a sport, then open a market to get its ladder. Click a price to put an order there.',
    },
  },
};

export default onboarding;
