// Closing the application from the main window's title bar: "No" keeps everything open,
// "Yes, Close" closes every window with "main" last, stops the stream and ends the process.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { logEvents, startWatchedKelvarin } from './kelvarin-run.mjs';
import { inPage } from './webdriver.mjs';

let run;
afterEach(async () => {
  await run?.stop();
  run = undefined;
});

async function startWithWindows(labels) {
  run = await startWatchedKelvarin();
  const { session } = run;
  await session.waitFor(`return document.querySelector('[data-testid="titlebar-close"]') !== null;`);
  for (const label of labels) {
    const answer = await session.executeAsync(
      inPage(`return bridge.invoke('plugin:window|create', { options: { label: '${label}', url: 'index.html', width: 400, height: 500 } });`),
    );
    assert.equal(answer, null);
  }
  // Each window's page is up (its title bar drawn) before the test goes on.
  const main = await session.command('GET', '/window');
  const deadline = Date.now() + 15000;
  let others = [];
  while (others.length < labels.length && Date.now() < deadline) {
    others = (await session.command('GET', '/window/handles')).filter((handle) => handle !== main);
  }
  for (const handle of others) {
    await session.command('POST', '/window', { handle });
    await session.waitFor(`return document.querySelector('[data-testid="titlebar-close"]') !== null;`);
  }
  await session.command('POST', '/window', { handle: main });
  return session;
}

const click = (testId) => `document.querySelector('[data-testid="${testId}"]').click(); return true;`;
const openLabels = (session) => session.executeAsync(inPage(`return bridge.invoke('plugin:window|get_all_windows');`));

test('"No" closes the dialog, logs the cancel and leaves every window open', async () => {
  const session = await startWithWindows([]);
  // Without a session, market upkeep stops the stream once at start; only later commands count.
  await run.waitForLog(/ event=conn-cmd-tap .* cmd=stop$/m);
  const before = logEvents(run.log(), 'conn-cmd-tap').length;
  await session.execute(click('titlebar-close'));
  await session.waitFor(`return document.querySelector('[data-testid="close-confirmation"]') !== null;`);
  await session.execute(click('close-confirmation-no'));
  await run.waitForLog(/ event=app-close-cancelled .* win=main$/m);
  assert.equal(await session.execute(`return document.querySelector('[data-testid="close-confirmation"]');`), null);
  assert.deepEqual(await openLabels(session), ['main']);
  assert.equal(logEvents(run.log(), 'conn-cmd-tap').length, before, 'the stream was not told to stop');
});

test('"Yes, Close" closes the other windows one by one, "main" last, stops the stream and exits 0', async () => {
  const extras = ['1_2:::marketView', '1_3::::44'];
  const session = await startWithWindows(extras);
  await session.execute(click('titlebar-close'));
  await session.waitFor(`return document.querySelector('[data-testid="close-confirmation-yes"]') !== null;`);
  await session.execute(click('close-confirmation-yes'));

  assert.equal(await run.exitStatus(), 0);
  const text = run.log();
  assert.equal(logEvents(text, 'app-close-confirmed').length, 1);
  const commands = logEvents(text, 'conn-cmd-tap').map((line) => line.replace(/^.* attempts=\d+ /, ''));
  // The confirmation stops the stream; the extra windows go; then "main" is asked to close,
  // which stops the stream again. The process may end before main's own destruction is seen.
  // Market upkeep also stops the stream (there is no session) as the windows go.
  assert.equal(commands[0], 'cmd=stop', text);
  assert.ok(commands.every((c) => c === 'cmd=stop' || c.startsWith('cmd=deregister win=')), text);
  const deregistered = commands.filter((c) => c !== 'cmd=stop');
  assert.deepEqual(deregistered.slice(0, 2).sort(), extras.map((label) => `cmd=deregister win=${label}`).sort(), text);
  assert.ok(deregistered.slice(2).every((c) => c === 'cmd=deregister win=main'), text);
  assert.ok(commands.lastIndexOf('cmd=stop') > commands.indexOf(deregistered[1]), `main's close stops the stream: ${text}`);
  // One by one: each close waits for the one before to finish, so two never land together.
  const times = logEvents(text, 'conn-cmd-tap')
    .filter((line) => line.includes('cmd=deregister'))
    .map((line) => Number(line.split(' ')[0]));
  assert.ok(times[1] - times[0] >= 100, `closes too close together: ${times}\n${text}`);
});

test('the main window destroyed without confirmation stops the stream and the process still ends', async () => {
  const session = await startWithWindows(['1_5::::6']);
  await session.executeAsync(inPage(`bridge.invoke('plugin:window|destroy'); return null;`)).catch(() => null);
  assert.equal(await run.exitStatus(), 0);
  const commands = logEvents(run.log(), 'conn-cmd-tap').map((line) => line.replace(/^.* attempts=\d+ /, ''));
  assert.equal(commands[0], 'cmd=stop');
  assert.deepEqual(commands.slice(1).filter((c) => c !== 'cmd=stop').sort(), ['cmd=deregister win=1_5::::6', 'cmd=deregister win=main']);
});
