// Closing the application from the main window's title bar: "No" keeps everything open,
// "Yes, Close" closes every window with "main" last, stops the stream and ends the process.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { inPage, logEvents, startWatchedKelvarin } from './kelvarin-run.mjs';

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
  for (const label of labels) {
    await run.waitForLog(new RegExp(`phase=finished n=\\d+ win=${label.replaceAll('.', '\\.')}$`, 'm'));
  }
  return session;
}

const click = (testId) => `document.querySelector('[data-testid="${testId}"]').click(); return true;`;
const openLabels = (session) => session.executeAsync(inPage(`return bridge.invoke('plugin:window|get_all_windows');`));

test('"No" closes the dialog, logs the cancel and leaves every window open', async () => {
  const session = await startWithWindows([]);
  await session.execute(click('titlebar-close'));
  await session.waitFor(`return document.querySelector('[data-testid="close-confirmation"]') !== null;`);
  await session.execute(click('close-confirmation-no'));
  await run.waitForLog(/ event=app-close-cancelled .* win=main$/m);
  assert.equal(await session.execute(`return document.querySelector('[data-testid="close-confirmation"]');`), null);
  assert.deepEqual(await openLabels(session), ['main']);
  assert.equal(logEvents(run.log(), 'conn-cmd-stand-in').length, 0, 'the stream was not told to stop');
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
  const commands = logEvents(text, 'conn-cmd-stand-in').map((line) => line.replace(/^.* attempts=\d+ /, ''));
  assert.equal(commands[0], 'cmd=stop', text);
  const closed = commands.filter((c) => c.startsWith('cmd=deregister')).map((c) => c.replace('cmd=deregister win=', ''));
  assert.deepEqual([...closed.slice(0, 2)].sort(), [...extras].sort(), text);
  assert.equal(closed.at(-1), 'main');
  // One by one: each close waits for its notice and drain, so two never land together.
  const times = logEvents(text, 'conn-cmd-stand-in')
    .filter((line) => line.includes('cmd=deregister'))
    .map((line) => Number(line.split(' ')[0]));
  for (let i = 1; i < times.length; i += 1) assert.ok(times[i] - times[i - 1] >= 100, `closes too close together: ${times}\n${text}`);
});

test('the main window destroyed without confirmation stops the stream and the process still ends', async () => {
  const session = await startWithWindows(['1_5::::6']);
  await session.executeAsync(inPage(`bridge.invoke('plugin:window|destroy'); return null;`)).catch(() => null);
  assert.equal(await run.exitStatus(), 0);
  const commands = logEvents(run.log(), 'conn-cmd-stand-in').map((line) => line.replace(/^.* attempts=\d+ /, ''));
  assert.equal(commands[0], 'cmd=stop');
  assert.deepEqual(commands.slice(1).sort(), ['cmd=deregister win=1_5::::6', 'cmd=deregister win=main']);
});
