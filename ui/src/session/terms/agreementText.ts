/** One block of the agreement: a paragraph, a numbered clause heading or a bullet list. */
export type AgreementBlock =
  | { readonly p: string }
  | { readonly clause: string; readonly title: string | null }
  | { readonly list: readonly string[] };

export interface AgreementSection {
  readonly heading: string | null;
  readonly blocks: readonly AgreementBlock[];
}

/** Kelvarin's conditions of use: the end-user licence agreement between the user and its maker. */
export const agreementText: readonly AgreementSection[] = Object.freeze([
  {
    heading: null,
    blocks: [
      { p: 'This End-User Licence Agreement ("Agreement") is a legal agreement between you (either an individual or a single entity) and the maker of Kelvarin ("we", "us") for the Kelvarin desktop software, including its updates, documentation and any online or electronic material supplied with it (the "Software").' },
      { p: 'By installing, copying or otherwise using the Software you agree to be bound by the terms of this Agreement. If you do not agree, do not install or use the Software; choose "Decline and quit" and the Software will close.' },
      { p: 'The Software is a tool for trading on a betting exchange with your own exchange account. It is not operated by, endorsed by or affiliated with the exchange, and it never holds your money.' },
    ],
  },
  {
    heading: 'Software licence',
    blocks: [
      { clause: '1.1', title: 'Licence, not sale' },
      { p: 'The Software is licensed, not sold. It is protected by copyright laws and international treaties, as well as other intellectual property laws.' },
      { clause: '1.2', title: 'Your account' },
      { p: 'You are responsible for your exchange account, its credentials and every order placed through the Software while you are signed in.' },
    ],
  },
  {
    heading: 'Grant of licence',
    blocks: [
      { clause: '2.1', title: 'Installation and use' },
      { p: 'We grant you a personal, non-exclusive, non-transferable licence to install and use the Software on computers that you own or control, for your own trading.' },
      { clause: '2.2', title: 'Reproduction' },
      { p: 'You may make one copy of the Software for backup or archival purposes, provided that the copy contains all of the original proprietary notices.' },
      { clause: '2.3', title: 'Reservation of rights' },
      { p: 'We reserve all rights not expressly granted to you in this Agreement.' },
    ],
  },
  {
    heading: 'Other rights and limitations',
    blocks: [
      { clause: '3.1', title: 'Limitations on reverse engineering' },
      { p: 'You may not reverse engineer, decompile or disassemble the Software, except and only to the extent that such activity is expressly permitted by applicable law notwithstanding this limitation.' },
      { clause: '3.2', title: 'No rental or redistribution' },
      { p: 'You may not rent, lease, lend, sell, sublicense or redistribute the Software, nor offer it as a hosted service to others.' },
      { clause: '3.3', title: 'Fair use of the exchange' },
      { p: 'You agree not to use the Software in a way that breaks the rules of the exchange or of the regulator of your jurisdiction. In particular you will not:' },
      { list: [
        'use the Software to trade on behalf of other people without their written authority;',
        'try to circumvent the limits, geolocation checks or security measures of the exchange;',
        'use the Software where betting is unlawful for you.',
      ] },
      { clause: '3.4', title: 'Compliance with laws' },
      { p: 'You are solely responsible for complying with the laws that apply to you, including the taxation of any winnings.' },
    ],
  },
  {
    heading: 'Intellectual property rights',
    blocks: [
      { clause: '4.1', title: 'Ownership' },
      { p: 'All title and intellectual property rights in and to the Software, including its code, images, sounds, text and layouts, are owned by us or our licensors.' },
      { clause: '4.2', title: 'Trade marks' },
      { p: 'The names and logos of the exchange belong to their owners and are used only to describe compatibility. This Agreement grants you no right to use any trade mark.' },
      { clause: '4.3', title: 'Feedback' },
      { p: 'If you send us suggestions about the Software, we may use them freely and without any obligation to you.' },
      { p: 'You keep the rights in the sounds, layouts and other content that you create with the Software.' },
    ],
  },
  {
    heading: 'Termination',
    blocks: [
      { clause: '5.1', title: 'Termination by us' },
      { p: 'Without prejudice to any other rights, we may terminate this Agreement if you fail to comply with its terms and conditions.' },
      { clause: '5.2', title: 'Effect of termination' },
      { p: 'When this Agreement ends you must stop using the Software and destroy all copies of it and of its component parts. Orders that already reached the exchange are not affected.' },
      { clause: '5.3', title: 'Termination by you' },
      { p: 'You may end this Agreement at any time by uninstalling the Software and deleting its files from your computer.' },
    ],
  },
  {
    heading: 'Support',
    blocks: [
      { clause: '6.1', title: 'Support services' },
      { p: 'We may offer help through our community channels and website. Support is provided as a courtesy and may change or end at any time.' },
      { clause: '6.2', title: 'Updates' },
      { p: 'We may provide updates. Some updates may be required to keep using the Software, for example when the exchange changes its interfaces. Updates are covered by this Agreement unless they come with terms of their own.' },
      { clause: '6.3', title: 'Your data' },
      { p: 'The Software keeps its settings and logs on your computer. It sends your credentials only to the exchange. The local files it keeps are:' },
      { list: ['your settings and window layout;', 'the connection log, which never holds your password or session token;', 'the sounds you add yourself.'] },
    ],
  },
  {
    heading: 'Transfer restrictions',
    blocks: [
      { clause: '7.1', title: 'No transfer' },
      { p: 'You may not transfer your rights under this Agreement to any other person or entity without our prior written consent.' },
      { clause: '7.2', title: 'Export' },
      { p: 'You may not export or re-export the Software in breach of any applicable export laws or regulations.' },
    ],
  },
  {
    heading: 'Warranty and liability',
    blocks: [
      { clause: '8.1', title: 'No warranties' },
      { p: 'The Software is provided "as is", without warranty of any kind, express or implied, including any warranty of merchantability, fitness for a particular purpose or non-infringement.' },
      { clause: '8.2', title: 'Trading risk' },
      { p: 'Trading on a betting exchange carries the risk of losing money. Prices, volumes and order states shown by the Software may be late, incomplete or wrong, for reasons that include:' },
      { list: [
        'interruptions of your internet connection or of the exchange;',
        'changes or faults in the exchange\'s interfaces;',
        'the settings and automatic triggers you choose;',
        'errors in the computer or operating system you run the Software on.',
      ] },
      { p: 'You decide every order, and you accept that the Software cannot prevent losses.' },
      { clause: '8.3', title: 'Limitation of liability' },
      { p: 'To the maximum extent permitted by law, we shall not be liable for any lost profits, lost bets, trading losses or any indirect, special, incidental or consequential damages arising out of the use of, or inability to use, the Software.' },
      { p: 'Our entire liability under this Agreement is limited to the amount you paid for the Software, if any.' },
      { clause: '8.4', title: 'Statutory rights' },
      { p: 'Nothing in this Agreement limits any rights you have as a consumer that cannot be excluded by law.' },
    ],
  },
  {
    heading: 'Waiver',
    blocks: [
      { clause: '9.1', title: null },
      { p: 'A failure or delay by us in exercising any right under this Agreement does not waive that right, and a single exercise of a right does not prevent any further exercise of it.' },
    ],
  },
  {
    heading: 'Severability',
    blocks: [
      { clause: '10.1', title: null },
      { p: 'If any provision of this Agreement is held to be invalid or unenforceable, the remaining provisions stay in full force, and the invalid provision is replaced by a valid one that comes closest to its intent.' },
    ],
  },
  {
    heading: 'Entire agreement',
    blocks: [
      { clause: '11.1', title: null },
      { p: 'This Agreement is the entire agreement between you and us about the Software. It supersedes all earlier communications, proposals and representations. We may change it; a changed agreement is shown to you and applies only once you accept it.' },
      { p: 'The documents that form part of this Agreement are:' },
      { list: ['this Agreement;', 'any terms that come with an update;', 'the privacy notice published on our website.'] },
    ],
  },
  {
    heading: 'Governing law',
    blocks: [
      { clause: '12.1', title: null },
      { p: 'This Agreement is governed by the laws of the country where we are established, without regard to its conflict of laws rules. The courts of that country have exclusive jurisdiction, unless the law of your country of residence gives you the right to bring proceedings there.' },
      { p: 'If you have questions about this Agreement, contact us through our website.' },
      { list: ['Website: kelvarin.app', 'Community: our Discord and Telegram channels'] },
    ],
  },
]);
