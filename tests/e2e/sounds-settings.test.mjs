// The settings dialog of the real executable: its three tabs, a user sound added, played
// through the qxsound scheme, renamed by a re-upload and removed, a hot-key and a setting
// changed and seen in a second window at once and after a restart.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { captureWindow } from './screenshot.mjs';
import { acceptTerms } from './terms.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

const exe = process.env.KELVARIN_EXE;
const SECOND = '1_2:::marketView';
const profile = mkdtempSync(join(tmpdir(), 'kelvarin-e2e-sounds-'));
const files = mkdtempSync(join(tmpdir(), 'kelvarin-e2e-sound-files-'));
let session;
let mainHandle;
let secondHandle;

// Half a second of a 660 Hz tone as 16-bit mono PCM at 22.05 kHz.
function toneWav(seconds = 0.5, rate = 22050) {
  const samples = Math.round(seconds * rate);
  const data = Buffer.alloc(samples * 2);
  for (let i = 0; i < samples; i += 1) data.writeInt16LE(Math.round(Math.sin((2 * Math.PI * 660 * i) / rate) * 12000), i * 2);
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(rate, 24);
  header.writeUInt32LE(rate * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(data.length, 40);
  return Buffer.concat([header, data]);
}

const settingsValue = (path) => `
  const hook = window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.settings;
  if (!hook) return null;
  const value = ${JSON.stringify(path)}.split('.').reduce((node, key) => node == null ? node : node[key], hook.settings());
  return { value };
`;

async function element(testId) {
  const css = `[data-testid="${testId}"]`;
  await session.waitFor(`return document.querySelector(${JSON.stringify(css)}) !== null;`);
  const found = await session.command('POST', '/element', { using: 'css selector', value: css });
  return Object.values(found)[0];
}

async function click(testId) {
  await session.command('POST', `/element/${await element(testId)}/click`, {});
}

async function typeInto(testId, text) {
  await session.command('POST', `/element/${await element(testId)}/value`, { text });
}

async function setting(path, expected) {
  return session.waitFor(`const seen = (() => { ${settingsValue(path)} })(); return seen && JSON.stringify(seen.value) === ${JSON.stringify(JSON.stringify(expected))} && seen;`);
}

async function openSettings(tab) {
  await session.waitFor(`return !!(window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.openSettings);`);
  await session.execute(`window.__KELVARIN_TEST__.openSettings(${JSON.stringify(tab)}); return true;`);
  await element('global-settings-modal');
}

const shownText = (testId) => session.waitFor(`const el = document.querySelector('[data-testid="${testId}"]'); return el && el.textContent;`);

before(async () => {
  session = await startKelvarin(exe, { profile });
  mainHandle = await session.command('GET', '/window');
  await session.waitFor(`return document.querySelector('[data-testid="app-root"]') !== null;`);
  await acceptTerms(session);
});

after(async () => {
  await session?.stop();
  rmSync(profile, { recursive: true, force: true });
  rmSync(files, { recursive: true, force: true });
});

test('the general tab stores a switch at once and is captured', async () => {
  await openSettings('general');
  assert.equal(await session.execute(`return document.querySelector('[data-testid="settings-previous-tab"]').disabled;`), true);
  await setting('global.hideBalance', false);
  await click('hideBalance');
  await setting('global.hideBalance', true);
  // Shown inverted: switching "Skip close warning" on stores false.
  await click('warnOnCloseWithPosition');
  await setting('global.warnOnCloseWithPosition', false);
  await captureWindow(session, 'settings-general', { minColours: 16 });
});

test('market presets turn on and their editor asks for a sign-in before it can load runners', async () => {
  await click('marketPresetsEnabled');
  await setting('marketPresets.enabled', true);
  await click('preset-sport-1-toggle');
  await element('preset-markets-unverified');
  await click('preset-1-MATCH_ODDS-toggle');
  assert.match(await shownText('preset-1-MATCH_ODDS-sign-in'), /Sign in/);
  assert.match(await shownText('preset-1-MATCH_ODDS-badge'), /No preset/);
});

test('a user sound is added from the sounds tab, plays through qxsound and ends without an error', async (t) => {
  await click('sounds');
  await element('customSounds-empty');
  const wav = join(files, 'Door bell.wav');
  writeFileSync(wav, toneWav());
  await typeInto('customSounds-file', wav);
  const id = await session.waitFor(`
    const row = document.querySelector('[data-testid^="customSound-"][data-testid$="-name"]');
    return row && row.getAttribute('data-testid').slice('customSound-'.length, -'-name'.length);
  `);
  assert.match(id, /^[0-9a-f]{16}$/);
  assert.equal(await shownText(`customSound-${id}-name`), 'Door bell');

  // The scheme serves the stored file to the app origin: a cross-origin read that succeeds is
  // one its answer allowed; an unknown id is not found.
  const served = await session.executeAsync(inPage(`
    const response = await fetch('qxsound://localhost/${id}.wav');
    const missing = await fetch('qxsound://localhost/ffffffffffffffff.wav');
    return { status: response.status, type: response.headers.get('content-type'), bytes: (await response.arrayBuffer()).byteLength,
             missing: missing.status };
  `));
  assert.deepEqual(served, { status: 200, type: 'audio/wav', bytes: toneWav().length, missing: 404 });

  // Whether this webview can play media at all: without a working audio sink for GStreamer it
  // refuses every source, the app's own assets too.
  const engine = await session.executeAsync(inPage(`
    const asset = 'qxsound://localhost/${id}.wav';
    try { const audio = new Audio(asset); audio.muted = true; await audio.play(); audio.pause(); return 'plays'; } catch (e) { return e.name; }
  `));
  await click(`customSound-${id}-preview`);
  const heard = await session.waitFor(`
    const log = (window.__KELVARIN_TEST__.sounds || []).filter((entry) => entry.src.includes('${id}'));
    return log.some((entry) => entry.event === 'end' || entry.event.endsWith('error')) && log.map((entry) => entry.event);
  `, { timeoutMs: 20000 });
  if (engine === 'plays') {
    assert.deepEqual(heard, ['play', 'end']);
  } else {
    t.diagnostic(`this webview plays no media (${engine}); the preview's failure is reported instead`);
    assert.deepEqual(heard, ['loaderror']);
    await session.waitFor(`return [...document.querySelectorAll('.Toastify__toast')].some((el) => el.textContent.includes('Sound unavailable'));`);
  }

  // Picked for an event, the event's picker shows it and the manager counts the use.
  await click('onBetPlaced-sound');
  await click(`onBetPlaced-sound-option-custom:${id}.wav`);
  await setting('sound.onBetPlaced.sound', `custom:${id}.wav`);
  await captureWindow(session, 'settings-sounds', { minColours: 16 });
});

test('a hot-key assigned in the hot-keys tab takes the key from the shortcut that had it', async () => {
  await click('hot-keys');
  assert.equal(await session.execute(`return document.querySelector('[data-testid="settings-next-tab"]').disabled;`), true);
  await click('centerAllLadders');
  assert.equal(await shownText('centerAllLadders'), 'press…');
  await typeInto('centerAllLadders', '/');
  assert.equal(await shownText('centerAllLadders'), 'press…');
  await typeInto('centerAllLadders', 'x');
  await setting('shortcuts.centerAllLadders.key', 'x');
  await setting('shortcuts.cancelAllPendingBets.key', null);
  assert.equal(await shownText('cancelAllPendingBets'), '—');
  assert.equal(await shownText('centerAllLadders'), 'X');
  // The refused key's toast, and any left from the sounds tab, would be caught sliding across the edge.
  await session.waitFor(`return document.querySelectorAll('.Toastify__toast').length === 0;`, { timeoutMs: 20000 });
  await captureWindow(session, 'settings-hot-keys', { minColours: 16 });
});

test('a second window sees the changes and the user sound at once', async () => {
  const created = await session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const options = { label: '${SECOND}', url: 'index.html', title: 'Second', width: 900, height: 700 };
    window.__KELVARIN__.invoke('plugin:window|create', { options }).then(() => done('ok'), (e) => done(String(e)));
  `);
  assert.equal(created, 'ok');
  secondHandle = await session.waitForOtherWindow(mainHandle);
  await session.command('POST', '/window', { handle: secondHandle });
  await setting('shortcuts.centerAllLadders.key', 'x');
  await setting('global.hideBalance', true);
  await openSettings('sounds');
  await session.waitFor(`return document.querySelector('[data-testid^="customSound-"][data-testid$="-name"]') !== null;`);
  await session.command('POST', '/window', { handle: mainHandle });
});

test('uploading the same audio under another name renames it in every window; removing it resets its event', async () => {
  await click('sounds');
  const id = await session.waitFor(`
    const row = document.querySelector('[data-testid^="customSound-"][data-testid$="-name"]');
    return row && row.getAttribute('data-testid').slice('customSound-'.length, -'-name'.length);
  `);
  const renamed = join(files, 'Front door.wav');
  writeFileSync(renamed, toneWav());
  await typeInto('customSounds-file', renamed);
  assert.equal(await session.waitFor(`const el = document.querySelector('[data-testid="customSound-${id}-name"]'); return el && el.textContent === 'Front door' && el.textContent;`), 'Front door');

  await session.command('POST', '/window', { handle: secondHandle });
  await session.waitFor(`const el = document.querySelector('[data-testid="customSound-${id}-name"]'); return el && el.textContent === 'Front door';`);
  await session.command('POST', '/window', { handle: mainHandle });

  await click(`customSound-${id}-remove`);
  await element('customSounds-empty');
  await setting('sound.onBetPlaced.sound', '');
  await session.command('POST', '/window', { handle: secondHandle });
  await element('customSounds-empty');
  await session.command('POST', '/window', { handle: mainHandle });
});

test('after a restart the settings and a stored sound are still there', async () => {
  await typeInto('customSounds-file', join(files, 'Door bell.wav'));
  await session.waitFor(`return document.querySelector('[data-testid^="customSound-"][data-testid$="-name"]') !== null;`);
  await session.stop();
  session = await startKelvarin(exe, { profile });
  await setting('shortcuts.centerAllLadders.key', 'x');
  await setting('global.hideBalance', true);
  await setting('marketPresets.enabled', true);
  await openSettings('sounds');
  assert.equal(await session.waitFor(`const el = document.querySelector('[data-testid^="customSound-"][data-testid$="-name"]'); return el && el.textContent;`), 'Door bell');
});
