// The kit gallery of the test build in the real webview, with a screenshot of both themes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startKelvarin } from './webdriver.mjs';

let session;

before(async () => {
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return document.querySelector('[data-testid="app-root"]') !== null;`);
});

after(async () => {
  await session?.stop();
});

test('the kit gallery shows the kit on a dark and a light surface and is captured', async () => {
  await session.execute(`location.hash = '#/kit-gallery';`);
  const sections = await session.waitFor(`
    const gallery = document.querySelector('[data-testid="kit-gallery"]');
    return gallery && [...gallery.querySelectorAll('section > h2')].map((h) => h.textContent);
  `);
  assert.deepEqual(sections, ['Dark', 'Light']);
  const flags = await session.execute(`return document.querySelectorAll('[data-testid="kit-gallery"] .fi').length;`);
  assert.ok(flags >= 4, 'flags render in both sections');

  // WebKitWebDriver's own screenshot never answers under Xvfb; the X server's picture of the
  // window is the real thing anyway.
  const { x, y, width, height } = await session.windowRect();
  const folder = process.env.KELVARIN_SCREENSHOT_DIR;
  mkdirSync(folder, { recursive: true });
  const file = join(folder, 'kit-gallery.png');
  execFileSync('import', ['-window', 'root', '-crop', `${width}x${height}+${x}+${y}`, '+repage', file]);
  assert.equal(readFileSync(file).subarray(1, 4).toString(), 'PNG');
});
