// Captures of a real Kelvarin window, taken from the X server: WebKitWebDriver's own
// screenshot never answers under Xvfb, and the X server's picture is the real thing anyway.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';

// The capture's pixels as 8-bit RGB, read back through ImageMagick.
export function pixels(file, width, height) {
  const rgb = execFileSync('convert', [file, '-depth', '8', 'rgb:-'], { maxBuffer: 64 * 1024 * 1024 });
  assert.equal(rgb.length, width * height * 3, 'the capture has the window size');
  return rgb;
}

// Colours that differ in their top four bits of any channel count as different.
export function distinctColours(rgb) {
  const seen = new Set();
  for (let i = 0; i < rgb.length; i += 3) seen.add(((rgb[i] >> 4) << 8) | ((rgb[i + 1] >> 4) << 4) | (rgb[i + 2] >> 4));
  return seen.size;
}

// Mean brightness (0 black to 1 white) of a rectangle of the capture.
export function brightness(rgb, width, { left, top, right, bottom }) {
  let sum = 0;
  let count = 0;
  for (let y = Math.ceil(top); y < Math.floor(bottom); y += 1) {
    for (let x = Math.ceil(left); x < Math.floor(right); x += 1) {
      const i = (y * width + x) * 3;
      sum += 0.2126 * rgb[i] + 0.7152 * rgb[i + 1] + 0.0722 * rgb[i + 2];
      count += 1;
    }
  }
  assert.ok(count > 0, 'the rectangle lies in the capture');
  return sum / count / 255;
}

// Saves the session's window as NAME.png in the screenshot folder (NAME may hold a subfolder,
// "suite/step") and fails on a capture of (nearly) one flat colour, which is what a window that
// has not painted gives under load.
export async function captureWindow(session, name, { minColours = 8 } = {}) {
  // What the test just saw in the page reaches the screen with the next frames, not at once,
  // and a short transition under way (a toast sliding in) is let finish; a long or endless
  // animation (a progress bar, a spinner) is not waited for.
  await session.executeAsync(`const done = arguments[arguments.length - 1];
    setTimeout(done, 2000);
    const moving = (animation) => {
      const timing = animation.effect ? animation.effect.getTiming() : null;
      return animation.playState === 'running' && timing && timing.iterations !== Infinity && Number(timing.duration) <= 1000;
    };
    const until = performance.now() + 1500;
    const settle = () => {
      if (document.getAnimations().some(moving) && performance.now() < until) return requestAnimationFrame(settle);
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 0)));
    };
    settle();`);
  const { x, y, width, height } = await session.windowRect();
  const folder = process.env.KELVARIN_SCREENSHOT_DIR;
  assert.ok(folder, 'KELVARIN_SCREENSHOT_DIR names the screenshot folder');
  const file = join(folder, `${name}.png`);
  mkdirSync(dirname(file), { recursive: true });
  execFileSync('import', ['-window', 'root', '-crop', `${width}x${height}+${x}+${y}`, '+repage', file]);
  const rgb = pixels(file, width, height);
  const colours = distinctColours(rgb);
  assert.ok(colours >= minColours, `the capture of ${name} is not one flat colour: ${colours} colours`);
  return { file, rgb, width, height, colours };
}
