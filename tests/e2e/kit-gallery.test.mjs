// The kit gallery of the test build in the real webview, with a screenshot of both themes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { brightness, captureWindow } from './screenshot.mjs';
import { acceptTerms } from './terms.mjs';
import { inPage, startKelvarin } from './webdriver.mjs';

let session;

before(async () => {
  session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return document.querySelector('[data-testid="app-root"]') !== null;`);
  await acceptTerms(session);
});

after(async () => {
  await session?.stop();
});

test('the kit gallery shows the kit on a dark and a light surface, with its flags, and is captured', async () => {
  await session.execute(`location.hash = '#/kit-gallery';`);
  const sections = await session.waitFor(`
    const gallery = document.querySelector('[data-testid="kit-gallery"]');
    return gallery && [...gallery.querySelectorAll('section > h2')].map((h) => h.textContent);
  `);
  assert.deepEqual(sections, ['Dark', 'Light']);

  // Each flag's image, as its computed style names it, loads and paints.
  const flags = await session.executeAsync(
    inPage(`
      const elements = [...document.querySelectorAll('[data-testid="kit-gallery"] .fi')];
      return Promise.all(elements.map(async (element) => {
        const url = /^url\\("(.+)"\\)$/.exec(getComputedStyle(element).backgroundImage)?.[1];
        const image = new Image();
        if (url) image.src = url;
        const loaded = url !== undefined && (await image.decode().then(() => true, () => false));
        const canvas = document.createElement('canvas');
        canvas.width = 32;
        canvas.height = 24;
        const context = canvas.getContext('2d');
        if (loaded) context.drawImage(image, 0, 0, 32, 24);
        const data = context.getImageData(0, 0, 32, 24).data;
        const colours = new Set();
        let painted = 0;
        for (let i = 0; i < data.length; i += 4) {
          if (data[i + 3] > 0) painted += 1;
          colours.add(data.slice(i, i + 3).join());
        }
        return { flag: element.className, shown: element.getBoundingClientRect().width > 0, loaded,
                 naturalWidth: image.naturalWidth, painted: painted / (32 * 24), colours: colours.size };
      }));
    `),
  );
  assert.deepEqual(flags.map((f) => f.flag), ['fi fi-gb', 'fi fi-pt fis', 'fi fi-gb', 'fi fi-pt fis']);
  for (const flag of flags) {
    assert.ok(flag.shown && flag.loaded && flag.naturalWidth > 0, JSON.stringify(flag));
    assert.ok(flag.painted > 0.9 && flag.colours >= 2, `the flag image paints: ${JSON.stringify(flag)}`);
  }

  const { rgb, width } = await captureWindow(session, 'kit-gallery', { minColours: 32 });
  // The page fills the window from its top left corner, so its pixels are the capture's.
  const rects = await session.execute(`
    const scale = window.devicePixelRatio;
    return [...document.querySelectorAll('[data-testid="kit-gallery"] > section')].map((section) => {
      const r = section.getBoundingClientRect();
      return { left: r.left * scale, top: r.top * scale,
               right: Math.min(r.right, innerWidth) * scale, bottom: Math.min(r.bottom, innerHeight) * scale };
    });
  `);
  const [dark, light] = rects.map((rect) => brightness(rgb, width, rect));
  assert.ok(dark < 0.3, `the dark look is dark: ${dark}`);
  assert.ok(light > 0.7, `the light look is light: ${light}`);
});
